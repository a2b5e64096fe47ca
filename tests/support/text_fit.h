#pragma once
// Lays out every shown label of a screen with the real Chinese font, as the
// renderer does, and checks that its ink stays inside its box and its box
// inside its parent's. The screen tests of the start screen, the meta
// screens and the run's dialogs share it.
#ifdef VORLUNE_HAVE_SDL

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/node.h"
#include "platform/rich_text.h"
#include "platform/sdl/font_finder.h"
#include "platform/sdl/glyph_atlas.h"
#include "platform/text.h"

namespace textfit {

// The font answering in canvas units at scale 1 (the 720 x 1280 picture).
struct CanvasMetrics : vl::GlyphMetrics {
    vl::sdl::GlyphAtlas& atlas;
    explicit CanvasMetrics(vl::sdl::GlyphAtlas& a) : atlas(a) {}
    float Advance(char32_t cp, int size, bool bold) override { return atlas.Get(bold, size, cp).advance; }
    float LineHeight(int size, bool bold) override { return atlas.Metrics(bold, size).height; }
    float Ascent(int size, bool bold) override { return atlas.Metrics(bold, size).ascent; }
};

class Checker {
  public:
    Checker() = default;
    Checker(const Checker&) = delete;
    Checker& operator=(const Checker&) = delete;
    ~Checker() {
        atlas_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    // Opens the font; false with the reason when the machine has none (the
    // test skips then) or the atlas cannot be made (the test fails then).
    bool Open(std::string* noFont) {
        const auto& fonts = vl::sdl::FontFinder::Default(noFont);
        if (!fonts) return false;
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        EXPECT_NE(renderer_, nullptr);
        if (!renderer_) return true;
        atlas_ = std::make_unique<vl::sdl::GlyphAtlas>(renderer_, *fonts);
        EXPECT_TRUE(atlas_->ok()) << atlas_->error();
        return true;
    }

    // Checks every shown label under `root`; `when` names the situation.
    void ExpectFits(const vl::Node* root, const std::string& when) {
        ASSERT_NE(root, nullptr) << when;
        ASSERT_TRUE(root->activeInHierarchy()) << when;
        ASSERT_TRUE(atlas_) << when;
        CanvasMetrics m(*atlas_);
        int checked = 0;
        root->Visit([&](const vl::Node& n) {
            if (!n.activeInHierarchy()) return false;
            const vl::Text* t = n.GetComponent<vl::Text>();
            if (!t || t->text().empty()) return true;
            ++checked;
            const vl::Vec2 box = n.size();
            vl::TextBox tb{box.x, box.y, t->wrap(), t->lineSpacing()};
            vl::TextLayout lay = vl::LayoutRichText(
                vl::ParseRichText(t->text(), vl::TextStyle{vl::Color::White(), t->bold(), t->fontSize()}), m, tb);
            const std::string what = when + ": " + n.Path() + " \"" + t->text() + "\"";
            EXPECT_LE(lay.width, box.x + 0.5f) << what;
            // The ink, not the spacing around it: each line's glyphs sit in the
            // middle of its height, and the block sits in the box as aligned.
            if (lay.lines.empty()) {
                ADD_FAILURE() << what << " lays out no line";
                return true;
            }
            const float ls = t->lineSpacing();
            auto pad = [ls](const vl::TextLine& l) { return (l.height - l.height / ls) / 2; };
            const float off = t->vAlign() == vl::Text::VAlign::Top      ? 0
                              : t->vAlign() == vl::Text::VAlign::Middle ? (box.y - lay.height) / 2
                                                                        : box.y - lay.height;
            const vl::TextLine &first = lay.lines.front(), &last = lay.lines.back();
            EXPECT_GE(off + first.top + pad(first), -0.5f) << what << " runs over the top";
            EXPECT_LE(off + last.top + last.height - pad(last), box.y + 0.5f) << what << " runs over the bottom";
            if (const vl::Node* p = n.parent()) {
                vl::Rect mine = n.WorldRect(), outer = p->WorldRect();
                EXPECT_TRUE(mine.left() >= outer.left() - 0.5f && mine.right() <= outer.right() + 0.5f &&
                            mine.bottom() >= outer.bottom() - 0.5f && mine.top() <= outer.top() + 0.5f)
                    << what << " sticks out of its parent";
            }
            return true;
        });
        EXPECT_GT(checked, 0) << when;
    }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<vl::sdl::GlyphAtlas> atlas_;
};

}  // namespace textfit

#endif  // VORLUNE_HAVE_SDL
