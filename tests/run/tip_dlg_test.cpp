// The message dialog: telling with one button, asking with two.
#include "run/tip_dlg.h"

#include "run_fixture.h"

namespace {

// The dialog is fetched from UIMgr and its methods are called directly, so no run has to be
// entered first.
struct TipDlgTest : runtest::RunFixture {
    TipDlg* dlg() { return UIMgr::GU<TipDlg>(); }
    vl::Node* Btn(const char* name) { return dlg()->node()->Find(name); }
    bool TapBtn(const char* name) { return engine().events().TapNode(Btn(name)); }
};

TEST_F(TipDlgTest, TellingShowsOneCentredButtonAndAskingTwo) {
    int closed = 0, oked = 0;
    // Asking first, so that telling afterwards has to undo it.
    dlg()->setTxt("放弃", "是否放弃本局游戏？", std::nullopt, true);
    EXPECT_FLOAT_EQ(Btn("CloseBtn")->localPosition().x, TipDlg::CONFIRM_CLOSE_X);
    EXPECT_FLOAT_EQ(Btn("OkBtn")->localScale().x, 1);
    EXPECT_EQ(dlg()->closeTxt->text(), "取消");

    dlg()->setTxt("异常", "奖励发放异常，重启游戏后会正常到账！");
    dlg()->callBack = [&] { ++closed; };
    // Assigned once for both rounds: the asking round below sets no callbacks, so oked can reach 1
    // there only if this one survives the first close and the second setTxt.
    dlg()->okCallBack = [&] { ++oked; };
    dlg()->PopUp(std::any{});
    Wait(0.5f);
    EXPECT_EQ(dlg()->mTitleTxt->text(), "异常");
    EXPECT_EQ(dlg()->mContentTxt->text(), "奖励发放异常，重启游戏后会正常到账！");
    EXPECT_EQ(dlg()->closeTxt->text(), "确定");
    EXPECT_FLOAT_EQ(Btn("CloseBtn")->localPosition().x, 0);
    // OK is hidden by a zero scale, so the check reads the scale rather than the active flag, and
    // the tap below confirms that it cannot be hit.
    EXPECT_FLOAT_EQ(Btn("OkBtn")->localScale().x, 0);
    EXPECT_FALSE(TapBtn("OkBtn")) << "a hidden OK button takes no tap";
    ASSERT_TRUE(TapBtn("CloseBtn"));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(oked, 0);
    Wait(0.5f);
    EXPECT_FALSE(dlg()->node()->activeSelf());
    EXPECT_FALSE(dlg()->callBack) << "forgotten once the dialog has gone";

    // Asking: OK runs its action, closes, and keeps the action for next time.
    dlg()->setTxt("放弃", "是否放弃本局游戏？", std::string("算了"), true);
    // Asking overrides the label passed in: "算了" is given, yet the button still reads "取消".
    EXPECT_EQ(dlg()->closeTxt->text(), "取消");
    dlg()->PopUp(std::any{});
    Wait(0.5f);
    ASSERT_TRUE(TapBtn("OkBtn"));
    EXPECT_EQ(oked, 1);
    EXPECT_EQ(closed, 1) << "only the earlier close";
    Wait(0.5f);
    EXPECT_FALSE(dlg()->node()->activeSelf());
    EXPECT_TRUE(dlg()->okCallBack);
}

}  // namespace
