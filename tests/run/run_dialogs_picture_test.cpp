// The run's dialogs as the player sees them: every shown label, with the
// longest texts the tables give it, stays inside its box and its box inside
// its parent, laid out with the real font; and a picture of each dialog.
#ifdef VORLUNE_HAVE_SDL

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/rich_text.h"
#include "platform/sdl/font_finder.h"
#include "platform/sdl/glyph_atlas.h"
#include "platform/sdl/offscreen_canvas.h"
#include "run/choose_wish_dlg.h"
#include "run/pass_lvl_dlg.h"
#include "run/setting_dlg.h"
#include "run/tip_dlg.h"
#include "run_fixture.h"
#include "screens/start_panel.h"
#include "ui/q_scroll_list_sc.h"

namespace {

// The font answering in canvas units at scale 1 (the 720 x 1280 picture).
struct CanvasMetrics : vl::GlyphMetrics {
    vl::sdl::GlyphAtlas& atlas;
    explicit CanvasMetrics(vl::sdl::GlyphAtlas& a) : atlas(a) {}
    float Advance(char32_t cp, int size, bool bold) override { return atlas.Get(bold, size, cp).advance; }
    float LineHeight(int size, bool bold) override { return atlas.Metrics(bold, size).height; }
    float Ascent(int size, bool bold) override { return atlas.Metrics(bold, size).ascent; }
};

struct RunDialogsPicture : runtest::RunFixture {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<vl::sdl::GlyphAtlas> atlas;
    std::filesystem::path outDir = std::filesystem::temp_directory_path() / "vorlune-run-dialogs";

    void SetUp() override {
        std::string err;
        const auto& fonts = vl::sdl::FontFinder::Default(&err);
        if (!fonts) GTEST_SKIP() << "no Chinese font: " << err;
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        atlas = std::make_unique<vl::sdl::GlyphAtlas>(renderer, *fonts);
        ASSERT_TRUE(atlas->ok()) << atlas->error();
        std::filesystem::create_directories(outDir);
        RunFixture::SetUp();
        UIMgr::Ins().ClosePanel<StartPanel>();
    }
    void TearDown() override {
        RunFixture::TearDown();
        atlas.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    void ExpectFits(const vl::Node* root, const std::string& when) {
        ASSERT_TRUE(root->activeInHierarchy()) << when;
        CanvasMetrics m(*atlas);
        root->Visit([&](const vl::Node& n) {
            if (!n.activeInHierarchy()) return false;
            const vl::Text* t = n.GetComponent<vl::Text>();
            if (!t || t->text().empty()) return true;
            const vl::Vec2 box = n.size();
            vl::TextBox tb{box.x, box.y, t->wrap(), t->lineSpacing()};
            vl::TextLayout lay = vl::LayoutRichText(
                vl::ParseRichText(t->text(), vl::TextStyle{vl::Color::White(), t->bold(), t->fontSize()}), m, tb);
            const std::string what = when + ": " + n.Path() + " \"" + t->text() + "\"";
            EXPECT_LE(lay.width, box.x + 0.5f) << what;
            if (lay.lines.empty()) return true;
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
    }
    void Shot(const std::string& name) {
        vl::sdl::OffscreenCanvas pic;
        ASSERT_TRUE(pic.ok()) << pic.error();
        pic.Render(*engine().root());
        std::string err;
        EXPECT_TRUE(pic.SavePng((outDir / name).string(), &err)) << err;
    }
};

TEST_F(RunDialogsPicture, TheWishOfferWithEveryWish) {
    DevRunEntrySc::BeginNewRun(1);
    save().floorNum = 5;
    save().mapMstDts[0] = {1, 1, 1, 0};
    save().mapMstDts[1] = {2, 60, 5, 1};
    MapPanel* mp = Enter();
    ASSERT_TRUE(FightToEnd());
    Wait(2.5f);
    ASSERT_TRUE(engine().events().TapNode(mp->currFloorSc->wishPool->node()));
    Wait(0.5f);
    ChooseWishDlg* dlg = UIMgr::GU<ChooseWishDlg>();
    for (const WishConfig& a : CfgMgr::Ins().wishConfigs) {
        dlg->chooseList->dataList = {&a, &a};
        dlg->chooseList->updateView();
        ExpectFits(dlg->node(), "wish " + std::to_string(a.Id));
    }
    // The two with the longest texts.
    const CfgDict<WishConfig>& wishes = CfgMgr::Ins().wishConfigs;
    dlg->chooseList->dataList = {wishes.Find(6), wishes.Find(1)};
    dlg->chooseList->updateView();
    Shot("wish.png");
}

TEST_F(RunDialogsPicture, TheResultCleared) {
    for (int diff : {1, 2, 3}) {
        DevRunEntrySc::BeginNewRun(diff);
        save().floorNum = 20;
        save().mapMstDts[0] = save().mapMstDts[1] = {5, 900, 90, 40};
        save().cleanMode = 1;
        Enter();
        ASSERT_TRUE(WaitUntil([&] { return Result().has_value(); }, 2));
        Wait(0.5f);
        ExpectFits(UIMgr::GU<PassLvlDlg>()->node(), "cleared " + std::to_string(diff));
        if (diff == 3) Shot("result_win.png");
        UIMgr::GU<PassLvlDlg>()->OnExit();
        panel()->OnExit();
    }
}

TEST_F(RunDialogsPicture, TheResultDead) {
    DevRunEntrySc::BeginNewRun(2);
    save().floorNum = 17;
    save().mapMstDts[0] = save().mapMstDts[1] = {20, 999999, 999999, 999999};
    Enter();
    ASSERT_TRUE(WaitUntil([&] { return Result().has_value(); }, 5));
    Wait(0.5f);
    ExpectFits(UIMgr::GU<PassLvlDlg>()->node(), "dead");
    Shot("result_dead.png");
}

TEST_F(RunDialogsPicture, TheSettingsAndTheConfirmation) {
    for (int diff : {1, 2, 3}) {
        NewRun(diff);
        Wait(0.1f);
        ASSERT_TRUE(Tap("topUI/SettingIco"));
        Wait(0.5f);
        ExpectFits(UIMgr::GU<SettingDlg>()->node(), "settings " + std::to_string(diff));
        if (diff < 3) {
            UIMgr::GU<SettingDlg>()->OnExit();
            panel()->OnExit();
        }
    }
    Shot("settings.png");
    ASSERT_TRUE(engine().events().TapNode(UIMgr::GU<SettingDlg>()->node()->Find("AbandonBtn")));
    Wait(0.5f);
    TipDlg* tip = UIMgr::GU<TipDlg>();
    ExpectFits(tip->node(), "abandon");
    Shot("confirm.png");
    tip->setTxt("异常", "奖励发放异常，重启游戏后会正常到账！");
    ExpectFits(tip->node(), "one button");
}

}  // namespace

#endif
