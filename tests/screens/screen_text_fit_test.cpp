// Every label of the start screen and the screens it opens, with the longest
// texts the shipped tables give them, stays inside its own box and its box
// inside its parent's: laid out with the real font, as the renderer does.
#ifdef VORLUNE_HAVE_SDL

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/rich_text.h"
#include "platform/sdl/font_finder.h"
#include "platform/sdl/glyph_atlas.h"
#include "screens/choose_hero_panel.h"
#include "screens/hero_cell_sc.h"
#include "screens/talent_panel.h"
#include "screens_fixture.h"

namespace {

// The font answering in canvas units at scale 1 (the 720 x 1280 picture).
struct CanvasMetrics : vl::GlyphMetrics {
    vl::sdl::GlyphAtlas& atlas;
    explicit CanvasMetrics(vl::sdl::GlyphAtlas& a) : atlas(a) {}
    float Advance(char32_t cp, int size, bool bold) override { return atlas.Get(bold, size, cp).advance; }
    float LineHeight(int size, bool bold) override { return atlas.Metrics(bold, size).height; }
    float Ascent(int size, bool bold) override { return atlas.Metrics(bold, size).ascent; }
};

struct TextFitTest : ScreensTest {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<vl::sdl::GlyphAtlas> atlas;

    void SetUp() override {
        std::string err;
        const auto& fonts = vl::sdl::FontFinder::Default(&err);
        if (!fonts) GTEST_SKIP() << "no Chinese font: " << err;
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        atlas = std::make_unique<vl::sdl::GlyphAtlas>(renderer, *fonts);
        ASSERT_TRUE(atlas->ok()) << atlas->error();
    }
    void TearDown() override {
        atlas.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    // Checks every shown label under `root`; `when` names the situation.
    void ExpectFits(const vl::Node* root, const std::string& when) {
        ASSERT_NE(root, nullptr) << when;
        ASSERT_TRUE(root->activeInHierarchy()) << when;
        CanvasMetrics m(*atlas);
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
};

}  // namespace

TEST_F(TextFitTest, StartScreenAndDifficultyChoice) {
    Prepare([](SaveData& s) {
        s.diamond = 999999;
        s.currHeroId = 4;
    });
    Boot();
    Run(1.1f);  // the ad button is up
    for (int diff : {0, 1, 2, 3}) {
        SaveData::Ins().currDiffNum = diff;
        for (const HeroConfig& h : CfgMgr::Ins().heros) {
            SaveData::Ins().currHeroId = h.Id;
            UIMgr::GU<StartPanel>()->UpdateView();
            ExpectFits(At(START), "difficulty " + std::to_string(diff) + ", hero " + std::to_string(h.Id));
        }
    }
    SaveData::Ins().currDiffNum = 0;
    Tap(std::string(START) + "/startGameBtn");
    Run(0.5f);
    ExpectFits(At("Canvas/DialogUI/DifficultyDlg"), "difficulty choice");
}

TEST_F(TextFitTest, HeroChoiceForEveryHero) {
    Prepare([](SaveData& s) { s.diamond = 999999; });
    Boot();
    Tap(std::string(START) + "/chooseHeroBtn");
    Run(0.5f);
    ChooseHeroPanel* panel = UIMgr::GU<ChooseHeroPanel>();
    for (CellSc* c : panel->list->viewList) {
        Tap(c->node());
        ExpectFits(panel->node(), "hero " + std::to_string(static_cast<HeroCellSc*>(c)->data->Id));
    }
}

TEST_F(TextFitTest, TalentsAtEveryLevel) {
    for (int lvl = 0; lvl <= 5; ++lvl) {
        Prepare([&](SaveData& s) {
            s.diamond = 999999;
            s.talLvls = {lvl, lvl, lvl, lvl};
        });
        Boot();
        Tap(std::string(START) + "/giftBtn");
        Run(0.5f);
        ExpectFits(At("Canvas/UINormal/TalentPanel"), "level " + std::to_string(lvl));
    }
}

#endif  // VORLUNE_HAVE_SDL
