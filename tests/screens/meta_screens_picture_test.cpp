// What the player sees of the hero panel, the devoured-monster dialog, the
// handbook, the monster detail and the star-up choice: every shown label,
// laid out with the real font, stays inside its box and its box inside its
// parent, for every monster kind and hero. Each screen is also drawn to a
// PNG (in the temporary folder, or in $VORLUNE_SHOTS_DIR when set) for a
// person to look at.
#ifdef VORLUNE_HAVE_SDL

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "battle/monster_view_obj.h"
#include "meta_fixture.h"
#include "platform/rich_text.h"
#include "platform/sdl/font_finder.h"
#include "platform/sdl/glyph_atlas.h"
#include "platform/sdl/offscreen_canvas.h"
#include "screens/choose_up_star_dlg.h"
#include "screens/hand_book_panel.h"
#include "screens/hero_panel.h"
#include "screens/monster_detail_dlg.h"
#include "screens/monster_dlg.h"

using metatest::MetaTest;

namespace {

struct CanvasMetrics : vl::GlyphMetrics {
    vl::sdl::GlyphAtlas& atlas;
    explicit CanvasMetrics(vl::sdl::GlyphAtlas& a) : atlas(a) {}
    float Advance(char32_t cp, int size, bool bold) override { return atlas.Get(bold, size, cp).advance; }
    float LineHeight(int size, bool bold) override { return atlas.Metrics(bold, size).height; }
    float Ascent(int size, bool bold) override { return atlas.Metrics(bold, size).ascent; }
};

struct MetaPictureTest : MetaTest {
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

    void Shot(const std::string& file) {
        const char* dirEnv = std::getenv("VORLUNE_SHOTS_DIR");
        const std::string out = dirEnv ? std::string(dirEnv) + "/" + file : dir / file;
        std::string err;
        EXPECT_TRUE(vl::sdl::RenderToPng(*engine->root(), out, &err)) << err;
    }
};

// Five held monsters of different grades and stars, so that every look of a
// slot shows at once.
void FiveHeld(SaveData& s) {
    s.currHeroId = 4;
    s.monsterObjIds = {12, 0, 3, 19, 5};
    s.starNums = {5, 0, 3, 1, 0};
}

TEST_F(MetaPictureTest, HeroPanelAndMonsterDialog) {
    Boot(FiveHeld);
    HeroPanel* panel = UIMgr::GU<HeroPanel>();
    panel->PopUp();
    Run(0.5f);
    ExpectFits(panel->node(), "hero panel");
    Shot("hero_panel.png");

    Tap(std::string("Canvas/UINormal/HeroPanel/Tabs/Tab1"));
    Run(0.2f);
    ExpectFits(panel->node(), "skill tab");
    Shot("hero_skills.png");
    Tap(std::string("Canvas/UINormal/HeroPanel/Tabs/Tab0"));
    Run(0.2f);

    for (int slot : {0, 2, 3, 4}) {
        UIMgr::GU<MonsterDlg>()->PopUp(hero().monsterObjs[static_cast<size_t>(slot)]);
        Run(0.5f);
        ExpectFits(UIMgr::GU<MonsterDlg>()->node(), "monster dialog, slot " + std::to_string(slot));
        if (slot == 2) Shot("monster_dlg.png");
    }
    // Every hero's name fits the title.
    for (const HeroConfig& h : CfgMgr::Ins().heros) {
        SaveData::Ins().currHeroId = h.Id;
        hero().Init(map->heroSc);
        panel->UpdateView();
        ExpectFits(panel->node(), "hero " + std::to_string(h.Id));
    }
}

TEST_F(MetaPictureTest, HandBookAndDetailForEveryKind) {
    Boot();
    HandBookPanel* book = UIMgr::GU<HandBookPanel>();
    book->PopUp();
    Run(0.5f);
    Shot("handbook.png");
    for (CellSc* c : book->btnContent->viewList) {
        book->onClk(c);
        ExpectFits(book->node(), "handbook, kind " + TextOf(c->node()));
    }
    Tap("Canvas/DialogUI/HandBookPanel/CloseBtn");
    Run(0.5f);
    for (const std::shared_ptr<MonsterViewObj>& m : CfgMgr::Ins().monsterViews) {
        UIMgr::GU<MonsterDetailDlg>()->PopUp(m->Id);
        Run(0.5f);
        ExpectFits(UIMgr::GU<MonsterDetailDlg>()->node(), "detail, kind " + std::to_string(m->Id));
        if (m->Id == 11) Shot("monster_detail.png");
    }
}

TEST_F(MetaPictureTest, StarUpChoice) {
    Boot(FiveHeld);
    UIMgr::GU<ChooseUpStarDlg>()->PopUp(std::any{});
    Run(0.5f);
    ExpectFits(UIMgr::GU<ChooseUpStarDlg>()->node(), "star-up choice");
    Shot("up_star.png");
}

}  // namespace

#endif  // VORLUNE_HAVE_SDL
