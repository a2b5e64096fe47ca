// The run's dialogs as the player sees them: every shown label, with the
// longest texts the tables give it, stays inside its box and its box inside
// its parent, laid out with the real font; and a picture of each dialog.
#ifdef VORLUNE_HAVE_SDL

#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdl/offscreen_canvas.h"
#include "run/choose_wish_dlg.h"
#include "run/pass_lvl_dlg.h"
#include "run/setting_dlg.h"
#include "run/tip_dlg.h"
#include "run_fixture.h"
#include "screens/start_panel.h"
#include "support/text_fit.h"
#include "ui/q_scroll_list_sc.h"

namespace {

// Each test brings a dialog up through the real run, waits for it to settle, then measures its
// node; Shot adds a picture that is only saved, not compared with a reference.
struct RunDialogsPicture : runtest::RunFixture {
    textfit::Checker fit;
    std::filesystem::path outDir = std::filesystem::temp_directory_path() / "vorlune-run-dialogs";

    void SetUp() override {
        std::string noFont;
        // A skip here returns before RunFixture::SetUp and drops the test body, but gtest still
        // calls TearDown.
        if (!fit.Open(&noFont)) GTEST_SKIP() << "no Chinese font: " << noFont;
        std::filesystem::create_directories(outDir);
        RunFixture::SetUp();
        // Shot draws the whole root, so a start panel left open would be in the pictures too.
        UIMgr::Ins().ClosePanel<StartPanel>();
    }
    void ExpectFits(const vl::Node* root, const std::string& when) { fit.ExpectFits(root, when); }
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
        // The list holds pointers, so `a` has to stay a reference into the table; a copy would
        // leave them dangling after the pass. The same wish twice tries its texts in both places.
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
        // Marks the floor's monster as already beaten, so entering floor 20 leads to the result
        // without a fight.
        save().cleanMode = 1;
        Enter();
        ASSERT_TRUE(WaitUntil([&] { return Result().has_value(); }, 2));
        // Result() has a value before the dialog has scaled in and its diamonds have counted up;
        // half a second covers both.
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
    // The run is not marked as beaten, so the hero really fights this giant and falls within the 5
    // s allowed below.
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
        // The last pass leaves the settings open, because the picture and the tap on AbandonBtn
        // after the loop need them.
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
    // Changes the texts of the dialog already open, so confirm.png has to be taken before this.
    tip->setTxt("异常", "奖励发放异常，重启游戏后会正常到账！");
    ExpectFits(tip->node(), "one button");
}

}  // namespace

#endif
