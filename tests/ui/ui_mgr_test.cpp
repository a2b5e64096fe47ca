/*
 * Checks how UIMgr loads, caches, shows and destroys panels, and how dialogs, slide panels and the
 * screen curtain behave over time. Small panel types count their callbacks, and PanelFixture
 * registers most of them by name so that the test layouts can create them. The tests then fetch a
 * panel with GU, open it with ShowPanel or PopUp, and drive it with Tap and Run. Run takes real
 * seconds, so a test that changes the time scale can tell animations on real time from those on
 * game time.
 */
#include "ui/ui_mgr.h"

#include "platform/component_registry.h"
#include "platform/event_system.h"
#include "platform/pool.h"
#include "platform/image.h"
#include "ui/dialog_panel.h"
#include "ui/screen_curtain.h"
#include "ui/slide_panel.h"
#include "ui_fixture.h"

namespace {

struct TestPanel : vl::ComponentOf<TestPanel, BasePanel> {
    static constexpr const char* kPanelName = "TestPanel";
    // Static because OnCreate can run while the layout loads, before a test holds a pointer to the
    // panel.
    static inline int creates = 0;
    int clicks = 0;
    std::string lastClicked;
    void OnCreate() override {
        BasePanel::OnCreate();
        ++creates;
    }
    void OnBtnClick() override {
        BasePanel::OnBtnClick();
        ++clicks;
        // Read after the base handler has run; with no current button the name is recorded as
        // empty.
        lastClicked = curClickBtn ? curClickBtn->name() : "";
    }
};

struct TestDlg : vl::ComponentOf<TestDlg, DialogPanel> {
    static constexpr const char* kPanelName = "TestDlg";
    // These counters outlive a close, since GU hands back the same cached dialog; a test that
    // reopens it must zero them itself.
    int exits = 0;
    int clicks = 0;
    void OnBtnClick() override {
        DialogPanel::OnBtnClick();
        ++clicks;
    }
    void OnExit() override {
        DialogPanel::OnExit();
        ++exits;
    }
};

// A separate type because the cache keeps one instance per panel name, so stacking two dialogs
// takes two names.
struct TestDlg2 : vl::ComponentOf<TestDlg2, DialogPanel> {
    static constexpr const char* kPanelName = "TestDlg2";
};

struct TestSlide : vl::ComponentOf<TestSlide, SlidePanel> {
    static constexpr const char* kPanelName = "TestSlide";
    int exits = 0;
    int clicks = 0;
    void OnBtnClick() override {
        SlidePanel::OnBtnClick();
        ++clicks;
    }
    void OnExit() override {
        SlidePanel::OnExit();
        ++exits;
    }
};

struct NoResPanel : vl::ComponentOf<NoResPanel, BasePanel> {
    static constexpr const char* kPanelName = "NoResPanel";
};
// Left out of the registration in PanelFixture, like NoResPanel, but its layout does load, so the
// failure comes one step later.
struct NoCompPanel : vl::ComponentOf<NoCompPanel, BasePanel> {
    static constexpr const char* kPanelName = "NoCompPanel";
};

struct PanelFixture : UiFixture {
    PanelFixture() {
        // Each name must equal the type's kPanelName. The base constructor has already attached
        // the manager to this engine.
        vl::ComponentRegistry::Register<TestPanel>("TestPanel");
        vl::ComponentRegistry::Register<TestDlg>("TestDlg");
        vl::ComponentRegistry::Register<TestDlg2>("TestDlg2");
        vl::ComponentRegistry::Register<TestSlide>("TestSlide");
        // The count is shared by the whole process and would otherwise carry over from an earlier
        // test.
        TestPanel::creates = 0;
    }
    bool Tap(vl::Node* n) { return engine.events().TapNode(n); }
};

}  // namespace

TEST_F(PanelFixture, FirstFetchLoadsParentsHidesAndCaches) {
    TestDlg* d = UIMgr::GU<TestDlg>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->node()->parent(), dialogs);
    // Fetching only loads: the panel stays hidden until something shows it.
    EXPECT_FALSE(d->node()->activeSelf());
    // A dialog keeps its world position when it moves under the dialog layer.
    EXPECT_EQ(d->node()->position(), vl::Vec3(40, 40, 0));
    EXPECT_EQ(UIMgr::GU<TestDlg>(), d);
    // Still one child, so the second fetch made no second copy and no mask was added.
    EXPECT_EQ(dialogs->childCount(), 1);

    TestPanel* p = UIMgr::GU<TestPanel>();
    ASSERT_NE(p, nullptr);
    // The panel's kind picks the layer: a plain panel goes under UINormal, a dialog under
    // DialogUI.
    EXPECT_EQ(p->node()->parent(), normal);
    EXPECT_EQ(TestPanel::creates, 1);  // stored active: created during the load
    EXPECT_EQ(UIMgr::GU<TestPanel>(), p);
    EXPECT_EQ(TestPanel::creates, 1);
}

TEST_F(PanelFixture, MissingResourceGivesNullAndIsRetried) {
    EXPECT_EQ(UIMgr::GU<NoResPanel>(), nullptr);
    EXPECT_TRUE(vl::Log::Contains("UIMgr/LoadUIPanel()/‘_CanvasTransform’ Or ‘goCloneUIPrefab’==NULL!  , 方法参数 uIPanelType=NoResPanel，请检查！"));
    EXPECT_TRUE(vl::Log::Contains("UIMgr/LoadUIPanel()/ 出现不可预知错误，请检查！ 方法参数 uIPanelType=NoResPanel "));
    // A failed load must leave no entry behind, or later fetches would find the null instead of
    // trying again.
    EXPECT_EQ(UIMgr::Ins().uiCacheDics.count("NoResPanel"), 0u);
    // The log already holds this line from the first fetch, so only a rise in the count can show a
    // second attempt.
    int before = vl::Log::Count("uIPanelType=NoResPanel，请检查");
    UIMgr::Ins().ShowPanel<NoResPanel>();
    EXPECT_EQ(vl::Log::Count("uIPanelType=NoResPanel，请检查"), before + 1);  // tried again
    EXPECT_TRUE(vl::Log::Contains("面板为空！！"));
}

TEST_F(PanelFixture, ResourceWithoutPanelComponentLeavesTheCopy) {
    EXPECT_EQ(UIMgr::GU<NoCompPanel>(), nullptr);
    EXPECT_EQ(vl::Log::Count("basePanel==null！,请先确认克隆对象上是否加载了BasePanel的子类。参数 uIPanelType='NoCompPanel' "), 1);
    // The clone is made under the canvas before its component is checked, and it stays there when
    // the check fails.
    EXPECT_NE(canvas->Find("NoCompPanel"), nullptr);
    EXPECT_EQ(UIMgr::Ins().uiCacheDics.count("NoCompPanel"), 0u);
}

TEST_F(PanelFixture, ButtonsOfOneNameBothCallTheHandler) {
    UIMgr::Ins().ShowPanel<TestPanel>();
    TestPanel* p = UIMgr::GU<TestPanel>();
    ASSERT_EQ(p->buttonDic.size(), 2u);  // "Btn" (the first) and "Other", inactive included
    // The dictionary keeps the first of two buttons with one name, yet taps on both must arrive;
    // the node in curClickBtn tells them apart.
    EXPECT_EQ(p->buttonDic["Btn"]->node(), p->node()->child(0));
    ASSERT_TRUE(Tap(p->node()->child(0)));
    ASSERT_TRUE(Tap(p->node()->child(1)));
    EXPECT_EQ(p->clicks, 2);
    EXPECT_EQ(p->curClickBtn, p->node()->child(1));
    // The pulse: up to 1.2 in 0.1 s of real time, back to 1 after another 0.1 s, at any speed.
    engine.time().SetTimeScale(4);
    Tap(p->node()->child(0));
    // On game time the pulse would be over after 0.05 s at speed 4, so a peak at 0.1 s shows that
    // it ignores the time scale.
    Run(0.1f);
    EXPECT_NEAR(p->node()->child(0)->localScale().x, 1.2f, 1e-4);
    Run(0.1f);
    EXPECT_NEAR(p->node()->child(0)->localScale().x, 1.0f, 1e-4);
}

TEST_F(PanelFixture, DialogOpensOverAMaskAndClosesOnGameTime) {
    // Both rounds use the same cached dialog, so the second also covers reopening after a close.
    for (float speed : {1.0f, 4.0f}) {
        SCOPED_TRACE(speed);
        engine.time().SetTimeScale(speed);
        TestDlg* d = UIMgr::GU<TestDlg>();
        d->exits = 0;
        d->clicks = 0;
        d->PopUp(std::any{});
        ASSERT_NE(d->backGround, nullptr);
        EXPECT_EQ(d->node()->localScale(), vl::Vec3(0, 0, 0));
        EXPECT_EQ(d->node()->siblingIndex(), dialogs->childCount() - 1);
        // The mask sits directly below the dialog, and so above whatever was opened earlier.
        EXPECT_EQ(d->backGround->siblingIndex(), dialogs->childCount() - 2);
        Run(0.2f);
        // At speed 4 this is 0.8 s of game time, enough to finish a 0.4 s opening; being below
        // full size means the growth follows real time.
        EXPECT_LT(d->node()->localScale().x, 1.0f);
        Run(0.2f);  // 0.4 s of real time whatever the speed
        EXPECT_NEAR(d->node()->localScale().x, 1.0f, 1e-4);

        // Kept aside because the dialog clears backGround when it closes.
        vl::Node* mask = d->backGround;
        vl::Node* close = d->node()->Find("CloseBtn");
        ASSERT_TRUE(Tap(close));
        Tap(close);  // ignored while it shrinks
        EXPECT_EQ(d->clicks, 1);
        // Closing lasts 0.2 s of game time. At speed 4 that is 0.05 s real: the dialog is still
        // active at 0.04 s and gone by 0.06 s.
        Run(0.2f / speed - 0.01f);
        EXPECT_TRUE(d->node()->activeSelf());
        Run(0.02f);
        EXPECT_FALSE(d->node()->activeSelf());
        EXPECT_EQ(d->exits, 1);
        EXPECT_FALSE(UIMgr::Ins().uiPool->IsSpawned(mask));
        EXPECT_EQ(d->backGround, nullptr);
    }
}

TEST_F(PanelFixture, AScreenOpenedWhileADialogClosesWaitsBehindTheCurtain) {
    vl::Node* curtain = vl::Node::Create("Curtain", canvas);
    // Index 1 puts the curtain between UINormal and DialogUI, so it hides screens but not the
    // closing dialog.
    curtain->SetSiblingIndex(1);
    curtain->AddComponent<vl::Image>();
    ScreenCurtain* c = curtain->AddComponent<ScreenCurtain>();
    auto* img = curtain->GetComponent<vl::Image>();
    ASSERT_FALSE(c->covering());

    // Nothing closing: a screen just opens.
    UIMgr::Ins().ShowPanel<TestPanel>();
    EXPECT_FALSE(c->covering());

    TestDlg* d = UIMgr::GU<TestDlg>();
    d->PopUp(std::any{});
    Run(0.5f);
    engine.time().SetTimeScale(4);  // a closing dialog runs on game time
    d->CloseView();
    UIMgr::Ins().ShowPanel<TestPanel>();
    // The cover is complete within the ShowPanel call itself, before a frame could show the new
    // screen.
    EXPECT_FLOAT_EQ(img->alpha(), 1);
    EXPECT_FALSE(img->raycastTarget()) << "the screen behind takes taps at once";
    Run(0.2f / 4 - 0.01f);
    EXPECT_TRUE(d->closing());
    EXPECT_FLOAT_EQ(img->alpha(), 1) << "still closing";
    // 0.07 s real has now passed, or 0.28 s of game time, which is beyond the 0.2 s close.
    Run(0.03f);
    EXPECT_FALSE(d->node()->activeSelf());
    // The lift runs on real time: at speed 4 a lift on game time would already be over here.
    Run(ScreenCurtain::LIFT_TIME / 2);
    EXPECT_GT(img->alpha(), 0);
    EXPECT_LT(img->alpha(), 1);
    Run(ScreenCurtain::LIFT_TIME);
    EXPECT_FALSE(c->covering());
    engine.time().SetTimeScale(1);
}

TEST_F(PanelFixture, SecondDialogDrawsInFrontOfTheFirst) {
    TestDlg* a = UIMgr::GU<TestDlg>();
    TestDlg2* b = UIMgr::GU<TestDlg2>();
    a->PopUp(std::any{});
    b->PopUp(std::any{});
    // Expected order from back to front: first mask, first dialog, second mask, second dialog.
    EXPECT_GT(b->backGround->siblingIndex(), a->node()->siblingIndex());
    EXPECT_GT(b->node()->siblingIndex(), b->backGround->siblingIndex());
    // Popping the same dialog again keeps one mask, not a stuck extra one.
    b->PopUp(std::any{});
    int masks = 0;
    for (int i = 0; i < dialogs->childCount(); ++i)
        if (dialogs->child(i)->name() == "BlackMask" && dialogs->child(i)->activeSelf()) ++masks;
    EXPECT_EQ(masks, 2);
}

TEST_F(PanelFixture, SlidePanelRestartsFromTheRight) {
    TestSlide* s = UIMgr::GU<TestSlide>();
    ASSERT_NE(s, nullptr);
    s->PopUp();
    // 720 is the canvas width, so the panel starts just off the right edge.
    EXPECT_EQ(s->node()->localPosition().x, 720);
    Run(0.2f);
    float midway = s->node()->localPosition().x;
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 720);
    // Opening again halfway jumps back to the start instead of carrying on from the current place.
    s->PopUp();
    EXPECT_EQ(s->node()->localPosition().x, 720);
    Run(0.4f);
    EXPECT_NEAR(s->node()->localPosition().x, 0, 1e-3);

    vl::Node* close = s->node()->Find("CloseBtn");
    ASSERT_TRUE(Tap(close));
    Tap(close);  // ignored while it slides away
    EXPECT_EQ(s->clicks, 1);
    Run(0.21f);
    EXPECT_FALSE(s->node()->activeSelf());
    EXPECT_EQ(s->exits, 1);
    EXPECT_NEAR(s->node()->localPosition().x, 720, 1e-3);
}

TEST_F(PanelFixture, DestroyForgetsThePanel) {
    TestPanel* p = UIMgr::GU<TestPanel>();
    // The id is saved because p dangles once Destroy has run, while looking up an id that is gone
    // gives null.
    vl::NodeId id = p->node()->id();
    UIMgr::Ins().Destroy<TestPanel>();
    EXPECT_EQ(vl::Node::FromId(id), nullptr);
    engine.Step(0.016f);
    TestPanel* again = UIMgr::GU<TestPanel>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->node()->id(), id);
}
