#include "screens/start_panel.h"

#include <algorithm>

#include "platform/app_version.h"
#include "screens_fixture.h"

namespace {

struct StartPanelTest : ScreensTest {
    std::string P(const std::string& child) const { return std::string(START) + "/" + child; }
};

}  // namespace

TEST_F(StartPanelTest, AFreshGameOpensOnTheStartScreen) {
    Boot();
    ASSERT_TRUE(Shown(START));
    EXPECT_EQ(TextAt(P("startGameBtn")), "开始游戏");
    EXPECT_EQ(TextAt(P("chooseHeroBtn")), "英雄：无名食客");
    EXPECT_EQ(TextAt(P("diamond")), "0");
    EXPECT_EQ(TextAt(P("verTxt")), vl::AppVersion::String());
    EXPECT_EQ(DiamondSc::Ins, UIMgr::GU<StartPanel>()->diamondSc);
    EXPECT_FALSE(Shown(P("adBtn")));
}

TEST_F(StartPanelTest, ARunInProgressIsContinuedWithoutTheDifficultyChoice) {
    Prepare([](SaveData& s) {
        s.currDiffNum = 2;
        s.diamond = 1234;
    });
    Boot();
    EXPECT_EQ(TextAt(P("startGameBtn")), "继续游戏\n(困难难度)");
    EXPECT_EQ(TextAt(P("diamond")), "1234");
    Tap(P("startGameBtn"));
    EXPECT_EQ(runOpened, 1);
    EXPECT_FALSE(Shown(START));
    EXPECT_FALSE(Shown("Canvas/DialogUI/DifficultyDlg"));
}

TEST_F(StartPanelTest, WithoutARunTheStartButtonOpensTheDifficultyChoice) {
    Boot();
    Tap(P("startGameBtn"));
    EXPECT_TRUE(Shown("Canvas/DialogUI/DifficultyDlg"));
    EXPECT_TRUE(Shown(START));
    EXPECT_EQ(runOpened, 0);
}

TEST_F(StartPanelTest, TheHeroCannotBeChangedDuringARun) {
    Prepare([](SaveData& s) { s.currDiffNum = 1; });
    Boot();
    Tap(P("chooseHeroBtn"));
    EXPECT_EQ(TipsSaying("战斗中无法更改英雄"), 1);
    EXPECT_FALSE(Shown("Canvas/UINormal/ChooseHeroPanel"));
}

TEST_F(StartPanelTest, TheTalentButtonSlidesTheTalentsIn) {
    Boot();
    Tap(P("giftBtn"));
    EXPECT_TRUE(Shown("Canvas/UINormal/TalentPanel"));
    EXPECT_TRUE(Shown(START));  // stays beneath
}

TEST_F(StartPanelTest, WhileTheTalentsSlideInTheStartScreenTakesNoTaps) {
    // A quick second tap, on a part of the start screen the sliding panel
    // does not cover yet, used to open the run with the talents left over it
    // (and their buy button then had no diamond counter to pay through).
    Prepare([](SaveData& s) { s.currDiffNum = 1; });
    Boot();
    Tap(P("giftBtn"));
    Run(1.0f / 60);
    engine->events().TapNode(At(P("startGameBtn")));
    Run(1.0f / 60);
    EXPECT_EQ(runOpened, 0);
    EXPECT_TRUE(Shown(START));
    EXPECT_TRUE(Shown("Canvas/UINormal/TalentPanel"));
    // Once the talents are closed the start screen answers again.
    Run(0.5f);
    Tap("Canvas/UINormal/TalentPanel/titleBar/CloseBtn");
    Run(0.5f);
    EXPECT_FALSE(Shown("Canvas/UINormal/TalentPanel"));
    Tap(P("startGameBtn"));
    EXPECT_EQ(runOpened, 1);
}

TEST_F(StartPanelTest, TheAdButtonComesAfterOneSecondWhileVideosAreLeft) {
    struct Case {
        int adTimes;
        bool shownAfter;
    };
    for (Case c : {Case{0, true}, Case{14, true}, Case{15, false}, Case{20, false}}) {
        SCOPED_TRACE(c.adTimes);
        Prepare([&](SaveData& s) { s.adTimes = c.adTimes; });
        Boot();
        Run(0.9f);
        EXPECT_FALSE(Shown(P("adBtn")));
        Run(0.2f);
        EXPECT_EQ(Shown(P("adBtn")), c.shownAfter);
        Run(3);
        EXPECT_EQ(Shown(P("adBtn")), c.shownAfter);
    }
}

TEST_F(StartPanelTest, EnteringTheRunWithinTheFirstSecondCancelsTheAdTimer) {
    Prepare([](SaveData& s) {
        s.currDiffNum = 1;
        s.adTimes = 3;
    });
    Boot();
    Run(0.5f);
    Tap(P("startGameBtn"));
    ASSERT_EQ(runOpened, 1);
    Run(2);
    EXPECT_FALSE(At(P("adBtn"))->activeSelf());
    EXPECT_FALSE(UIMgr::GU<StartPanel>()->tw.IsActive());

    // Back on the start screen, the button waits its second again.
    UIMgr::Ins().ShowPanel<StartPanel>();
    EXPECT_FALSE(Shown(P("adBtn")));
    Run(1.05f);
    EXPECT_TRUE(Shown(P("adBtn")));
}

TEST_F(StartPanelTest, HideAdBtnKeepsTheButtonAwayForTheRestOfTheShowing) {
    Boot();
    Run(1.1f);
    ASSERT_TRUE(Shown(P("adBtn")));
    UIMgr::GU<StartPanel>()->HideAdBtn();
    Run(2);
    EXPECT_FALSE(Shown(P("adBtn")));
}

TEST_F(StartPanelTest, ScreensNotInTheGameYetLeaveTheStartScreenAsItIs) {
    Prepare([](SaveData& s) { s.currDiffNum = 3; });
    Boot();
    UIMgr::Ins().links().openRun = nullptr;
    Run(1.1f);
    Tap(P("startGameBtn"));
    EXPECT_TRUE(vl::Log::Contains("StartPanel: the run screen is not in the game yet"));
    EXPECT_TRUE(Shown(START));
    EXPECT_EQ(TextAt(P("startGameBtn")), "继续游戏\n(地狱难度)");
}

TEST_F(StartPanelTest, TheHandbookAndGiftButtonsOpenTheirScreens) {
    int handBook = 0, gift = 0;
    Boot();
    UIMgr::Ins().links().openHandBook = [&] { ++handBook; };
    UIMgr::Ins().links().openGift = [&] { ++gift; };
    Run(1.1f);
    Tap(P("handBookBtn"));
    Tap(P("adBtn"));
    EXPECT_EQ(handBook, 1);
    EXPECT_EQ(gift, 1);
}

// The hero breathes a couple of times and then the screen comes to rest: an
// untouched start screen must end up drawing nothing.
TEST_F(StartPanelTest, TheHeroBreathesOnItsFeetThenTheScreenComesToRest) {
    Boot();
    StartPanel* start = UIMgr::GU<StartPanel>();
    vl::Node* fig = At(P("heroFig"));
    ASSERT_NE(fig, nullptr);
    // The figure stands on its picture's lower edge, 240 of 256 down; one
    // frame of the breath has run already.
    const float feet = fig->size().y * (240.0f / 256.0f - 0.5f);
    const vl::Vec3 rest = fig->localPosition() - vl::Vec3{0, feet * (fig->localScale().y - 1), 0};
    auto feetY = [&] { return fig->localPosition().y - feet * fig->localScale().y; };
    const float restFeet = rest.y - feet;
    const float breathing = StartPanel::BREATHS * 2 * StartPanel::BREATH_HALF;

    float highest = 1;
    for (float t = 0.1f; t < breathing - 0.2f; t += 0.1f) {
        Run(0.1f);
        highest = std::max(highest, fig->localScale().y);
        ASSERT_NEAR(feetY(), restFeet, 0.01f) << "at " << t << " s the feet left the ground";
        ASSERT_FALSE(engine->Idle()) << "at " << t << " s";
    }
    EXPECT_NEAR(highest, 1 + StartPanel::BREATH_GROW, 0.002f);
    Run(0.3f);
    EXPECT_TRUE(engine->Idle());
    EXPECT_FLOAT_EQ(fig->localScale().y, 1);
    EXPECT_FLOAT_EQ(fig->localPosition().y, rest.y);

    // A refresh of the numbers lets it rest; a hero newly chosen breathes.
    start->UpdateView();
    EXPECT_TRUE(engine->Idle());
    SaveData::Ins().haveHeros = {1, 2};
    SaveData::Ins().currHeroId = 2;
    start->UpdateView();
    Run(StartPanel::BREATH_HALF);
    EXPECT_GT(fig->localScale().y, 1.02f);

    // Leaving mid-breath leaves the figure standing as the layout has it.
    start->OnExit();
    EXPECT_FLOAT_EQ(fig->localScale().y, 1);
    EXPECT_FLOAT_EQ(fig->localPosition().y, rest.y);
    EXPECT_FALSE(start->breath.IsActive());
}
