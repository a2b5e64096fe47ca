// The first-run hints on a fresh save: each at its moment, once, put away by
// the next tap (which still does what it would have), never holding the
// fight, and remembered in the settings beside the save record; and a run
// with every hint done plays exactly as one on which they come up.
#include "run/first_run_hints.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "run/run_fixture.h"
#include "screens/monster_detail_dlg.h"
#include "shell/player_settings.h"
#include "support/run_vorlune.h"
#include "support/temp_dir.h"

namespace {

using runtest::RunFixture;
using Hint = FirstRunHints::Hint;

struct HintsTest : RunFixture {
    FirstRunHints* hints() { return FirstRunHints::Current(); }
    bool Up(Hint h) { return hints()->showing() && hints()->shown() == h; }
    // A tap on a spot where nothing takes it: the wall above the fight.
    void TapAnywhere() { engine().events().TapAt({0, 520}); }
    vl::Node* Bubble() { return hints()->node()->Find("HintBubble"); }
};

TEST_F(HintsTest, EachComesOnceAtItsMomentAndStaysDoneAfterARestart) {
    MapPanel* mp = NewRun();
    Wait(0.1f);
    ASSERT_TRUE(mp->inBattle());
    ASSERT_TRUE(Up(Hint::Fight));
    EXPECT_TRUE(Bubble()->activeSelf());
    // The fight goes on under it.
    const int hp = monster().currHp;
    Wait(1.0f);
    EXPECT_LT(monster().currHp, hp);
    EXPECT_TRUE(Up(Hint::Fight));

    // A tap puts it away and brings the one waiting; the tap on the monster
    // that puts that one away still opens the monster's detail.
    TapAnywhere();
    ASSERT_TRUE(Up(Hint::Detail));
    ASSERT_TRUE(engine().events().TapNode(mp->monsterSc->node()));
    EXPECT_FALSE(hints()->showing());
    EXPECT_FALSE(Bubble()->activeSelf());
    Wait(0.5f);
    auto* detail = UIMgr::GU<MonsterDetailDlg>();
    ASSERT_TRUE(detail->node()->activeSelf());
    ASSERT_TRUE(engine().events().TapNode(detail->node()->Find("CloseBtn")));
    Wait(0.5f);

    ASSERT_TRUE(FightToEnd());
    Wait(0.1f);
    EXPECT_TRUE(Up(Hint::Choices));
    const std::string words = Bubble()->FindDeep("Words")->GetComponent<vl::Text>()->text();
    for (const char* choice : {"吞噬", "扫荡", "下一层"}) EXPECT_NE(words.find(choice), std::string::npos);
    TapAnywhere();

    // Kept beside the save record, not in it.
    EXPECT_TRUE(PlayerSettings::Ins().Flag(FirstRunHints::Key(Hint::Fight)));
    EXPECT_EQ(vl::SaveStore::Current().Read("save").value_or("").find("hint"), std::string::npos);

    // Descending brings the next fight: no hint comes back, nor after a restart.
    ASSERT_TRUE(Tap("BattleEndUI/NextBtn"));
    ASSERT_TRUE(WaitUntil([&] { return mp->inBattle(); }, 5));
    EXPECT_FALSE(hints()->showing());
    Reboot();
    mp = NewRun();
    Wait(0.1f);
    ASSERT_TRUE(mp->inBattle());
    EXPECT_FALSE(hints()->showing());
    ASSERT_TRUE(FightToEnd());
    Wait(0.1f);
    EXPECT_FALSE(hints()->showing());
}

TEST_F(HintsTest, HintsOfferedTogetherComeOneAfterTheOther) {
    PlayerSettings::Ins().SetFlag(FirstRunHints::Key(Hint::Fight), true);
    PlayerSettings::Ins().SetFlag(FirstRunHints::Key(Hint::Detail), true);
    hints()->Dismiss();
    FirstRunHints::Offer(Hint::Choices);
    FirstRunHints::Offer(Hint::WishPool);
    FirstRunHints::Offer(Hint::Choices);  // twice: still once
    FirstRunHints::Offer(Hint::Fight);    // done before: never
    ASSERT_TRUE(Up(Hint::Choices));
    TapAnywhere();
    ASSERT_TRUE(Up(Hint::WishPool));
    TapAnywhere();
    EXPECT_FALSE(hints()->showing());
}

// The bot's runs: the same seed on a fresh save and on one whose hints are
// all done gives the same floors, gold and diamonds.
TEST(HintsCli, ARunWithEveryHintDonePlaysExactlyAsOnAFreshSave) {
    auto runLines = [](const std::string& out) {
        std::istringstream in(out);
        std::string lines;
        for (std::string l; std::getline(in, l);)
            if (l.rfind("run ", 0) == 0 || l.rfind("  hero", 0) == 0) lines += l + "\n";
        return lines;
    };
    auto play = [&](bool hintsDone) {
        TempDir dir;
        std::filesystem::create_directories(dir / "saves");
        if (hintsDone) {
            nlohmann::json flags;
            for (Hint h : {Hint::Fight, Hint::Detail, Hint::Choices, Hint::WishPool, Hint::Star})
                flags[FirstRunHints::Key(h)] = true;
            std::ofstream(dir / "saves/settings.json") << nlohmann::json{{"flags", flags}}.dump();
        }
        runvorlune::Result r = runvorlune::Run(
            dir, {"--bot", "careful", "--runs", "3", "--seed", "5", "--difficulty", "1", "--save-dir", dir / "saves"});
        EXPECT_EQ(r.status, 0) << r.err;
        if (!hintsDone) {
            EXPECT_NE(runvorlune::Slurp(dir / "saves/vorlune.log").find("hint: hint.fight"), std::string::npos);
        }
        return runLines(r.out);
    };
    const std::string fresh = play(false);
    ASSERT_NE(fresh.find("run 3"), std::string::npos) << fresh;
    EXPECT_EQ(play(true), fresh);
}

}  // namespace
