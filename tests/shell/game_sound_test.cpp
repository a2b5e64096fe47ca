/*
 * Plays real fights and screen changes on a recording audio backend and checks which sounds, music
 * and vibrations come out. The fixture hands the recorder to the game through Links, the tests
 * steer a fight by setting rates and hit points, and the recorded names are then compared by order
 * or absence. Since the recording keeps growing, a test clears it just before the action it wants
 * to judge.
 */
#include "shell/game_sound.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/null_audio.h"
#include "platform/toggle.h"
#include "platform/vibration.h"
#include "run/dev_run_entry_sc.h"
#include "run/run_fixture.h"
#include "screens/start_panel.h"
#include "shell/player_settings.h"
#include "ui/ui_mgr.h"

namespace {

using runtest::RunFixture;
using Names = std::vector<std::string>;

// The game booted on a recording backend, given to it as the app gives its
// own; the game spaces the sounds on the engine's real-time clock.
class GameSoundTest : public RunFixture {
  protected:
    vl::NullAudio audio;

    // Keeps the base fixture's links and replaces just the audio, so the rest of the game is wired
    // as in the other run tests.
    GameLinks Links() override {
        GameLinks links = RunFixture::Links();
        links.audio = &audio;
        return links;
    }
    // Each boot hears afresh.
    void SetUp() override {
        // Cleared before the boot, not after it: the music the boot starts must stay in the
        // recording, as the music test reads it first.
        audio.Clear();
        RunFixture::SetUp();
    }

    // A run resumed on `floor`, its monster the given {kind, hp, attack,
    // defence}, already beaten when `beaten`.
    MapPanel* RunOn(int floor, std::vector<int> mst, bool beaten = false) {
        // BeginNewRun comes first because the lines below overwrite parts of the run it sets up,
        // and Enter comes last so that the run opens with them. The second monster slot and the 80
        // gold are the same for each caller.
        DevRunEntrySc::BeginNewRun(1);
        save().floorNum = floor;
        save().mapMstDts[0] = std::move(mst);
        save().mapMstDts[1] = {6, 300, 30, 10};
        save().gold = 80;
        save().cleanMode = beaten ? 1 : 0;
        return Enter();
    }
    // Plays until the choice bar is in (the fight won).
    bool Won() { return WaitUntil([&] { return BarX() < 0.01f; }, 30); }
    void Step() { engine().Step(kStep); }
};

// True when `want` appears in `heard` in this order (others may come between).
bool InOrder(const Names& heard, const Names& want) {
    // Counts how much of `want` has been matched so far. With heard {blow, dodge, blow} and want
    // {blow, blow}, i goes 1, 1, 2 and the answer is true. An empty `want` is true at once, and a
    // single name makes this a plain search, which the `never` lists use.
    std::size_t i = 0;
    for (const std::string& n : heard)
        if (i < want.size() && n == want[i]) ++i;
    return i == want.size();
}

std::string Joined(const Names& v) {
    std::string s;
    for (const std::string& n : v) s += n + " ";
    return s;
}

TEST_F(GameSoundTest, AFightSoundsEachEventWhereItHappens) {
    struct Case {
        const char* what;
        std::function<void()> play;
        Names want;
        Names never;
    };
    // Chances are set to 0 or 1 where a row depends on them, so that its outcome does not hang on
    // luck. They are set after the run has started and had a moment to settle.
    const Case cases[] = {
        {"plain blows each way",
         [this] {
             NewRun();
             Wait(0.1f);
             // With all three chances at zero, only plain hits are left, and 3.2 seconds must hold
             // two exchanges.
             hero().criticalRate = hero().dodgeRate = hero().reboundRate = 0;
             Wait(3.2f);
         },
         {"blow", "hero_hurt", "blow", "hero_hurt"},
         {"critical", "dodge", "rebound"}},
        {"critical",
         [this] {
             NewRun();
             Wait(0.1f);
             // Each of the hero's hits is now critical, and the critical sound replaces the plain
             // blow instead of joining it.
             hero().criticalRate = 1;
             Wait(1);
         },
         {"critical"},
         {"blow"}},
        {"dodge",
         [this] {
             NewRun();
             Wait(0.1f);
             hero().dodgeRate = 1;
             Wait(1.5f);
         },
         {"blow", "dodge"},
         {"hero_hurt"}},
        {"rebound",
         [this] {
             NewRun();
             Wait(0.1f);
             // Dodging is off so that the monster's hit lands; its rebound must be heard before
             // the hero's hurt.
             hero().dodgeRate = 0;
             hero().reboundRate = 0.5;
             Wait(1.5f);
         },
         {"blow", "rebound", "hero_hurt"},
         {}},
        {"kill, drop and pickup",
         [this] {
             NewRun();
             Wait(0.1f);
             hero().criticalRate = 0;
             // One hit point left means the hero's first blow kills, before the monster can
             // answer, hence no hero_hurt.
             monster().currHp = 1;
             ASSERT_TRUE(Won());
             Wait(3);
         },
         {"blow", "monster_killed", "coin_drop", "coin_pickup"},
         {"hero_hurt"}},
        {"devour",
         [this] {
             RunOn(3, {5, 200, 20, 5}, true);
             ASSERT_TRUE(Won());
             // Drops the sounds of entering and winning, so the list begins with the tap on the
             // button.
             audio.Clear();
             ASSERT_TRUE(Tap("BattleEndUI/EatBtn"));
             Wait(2);
         },
         {"button", "devour"},
         {"refused"}},
        {"star up from devouring a held kind",
         [this] {
             RunOn(3, {5, 200, 20, 5}, true);
             // The monster is of kind 5 and so is the one already held, with one star. Devouring
             // it must therefore raise the star, heard after the devour itself.
             save().monsterObjIds = {5, 0, 0, 0, 0};
             save().starNums = {1, 0, 0, 0, 0};
             Reboot();
             Enter();
             ASSERT_TRUE(Won());
             audio.Clear();
             ASSERT_TRUE(Tap("BattleEndUI/EatBtn"));
             Wait(3);
         },
         {"devour", "star_up"},
         {}},
        {"a refused devour",
         [this] {
             RunOn(3, {5, 200, 20, 5}, true);
             // Takes away the 80 gold given by RunOn. The tap still clicks, but the devour is
             // refused.
             save().gold = 0;
             ASSERT_TRUE(Won());
             audio.Clear();
             ASSERT_TRUE(Tap("BattleEndUI/EatBtn"));
             Wait(0.5f);
         },
         {"button", "refused"},
         {"devour"}},
        {"going on",
         [this] {
             RunOn(3, {5, 200, 20, 5}, true);
             ASSERT_TRUE(Won());
             audio.Clear();
             ASSERT_TRUE(Tap("BattleEndUI/NextBtn"));
             Wait(0.5f);
         },
         {"button", "descent"},
         {}},
        {"floor 20 cleared",
         [this] {
             RunOn(20, {5, 900, 90, 40}, true);
             ASSERT_TRUE(WaitUntil([&] { return Result().has_value(); }, 3));
         },
         {"victory"},
         {"defeat"}},
        {"the hero falls",
         [this] {
             NewRun();
             Wait(0.1f);
             hero().dodgeRate = 0;
             // One hit point, no dodging and a huge attack let the first hit end the run.
             hero().currHp = 1;
             monster().atkPoint = 100000;
             ASSERT_TRUE(WaitUntil([&] { return Result().has_value(); }, 5));
         },
         {"hero_hurt", "hero_killed", "defeat"},
         {"victory"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already set up once before the first row, so each row tears down first
        // and then boots afresh. This keeps the calls paired with the framework's own final
        // TearDown.
        TearDown();
        SetUp();
        c.play();
        const Names heard = audio.soundNames();
        EXPECT_TRUE(InOrder(heard, c.want)) << "heard: " << Joined(heard);
        for (const std::string& n : c.never)
            EXPECT_FALSE(InOrder(heard, {n})) << n << " in: " << Joined(heard);
    }
}

TEST_F(GameSoundTest, MusicIsCalmBetweenRunsTenseInARunAndStopsWithItsSwitch) {
    auto music = [&] {
        std::string last = "<none>";
        for (const vl::NullAudio::Played& p : audio.played())
            if (p.music) last = p.name;
        return last;
    };
    EXPECT_EQ(music(), "music_calm");
    NewRun();
    EXPECT_EQ(music(), "music_run");
    PlayerSettings::Ins().SetMusic(false);
    EXPECT_EQ(music(), "");
    // Switching on again must bring back the track of the run, not the calm one.
    PlayerSettings::Ins().SetMusic(true);
    EXPECT_EQ(music(), "music_run");
    // Leaving the run for the start screen.
    panel()->OnExit();
    UIMgr::Ins().ShowPanel<StartPanel>();
    EXPECT_EQ(music(), "music_calm");
}

TEST_F(GameSoundTest, TheSwitchesOnTheStartScreenSilenceWhatTheyNameAndAreKept) {
    std::vector<int> buzzes;
    // The device writes into a local vector, so it has to be taken out again before the test
    // returns.
    vl::Vibration::SetDevice([&](int ms) { buzzes.push_back(ms); });
    Reboot();  // the switches are laid out for a device that buzzes
    const std::string sw = "Canvas/UINormal/StartPanel/SoundSwitches/";
    vl::Node* vib = engine().root()->Find(sw + "vibrateTog");
    ASSERT_TRUE(vib && vib->activeInHierarchy());
    for (const char* t : {"soundTog", "musicTog", "vibrateTog"})
        EXPECT_TRUE(engine().root()->Find(sw + t)->GetComponent<vl::Toggle>()->isOn()) << t;

    // A fight with everything on buzzes on the hero's hurts.
    NewRun();
    Wait(0.1f);
    hero().dodgeRate = 0;
    Wait(2);
    EXPECT_FALSE(buzzes.empty());
    panel()->OnExit();
    UIMgr::Ins().ShowPanel<StartPanel>();
    Step();

    // The taps go through the event system, so this covers the path from the toggle to the setting
    // as well as the setting itself.
    for (const char* t : {"soundTog", "musicTog", "vibrateTog"})
        ASSERT_TRUE(engine().events().TapNode(engine().root()->Find(sw + t))) << t;
    EXPECT_FALSE(PlayerSettings::Ins().sound());
    EXPECT_FALSE(PlayerSettings::Ins().music());
    EXPECT_FALSE(PlayerSettings::Ins().vibration());
    audio.Clear();
    buzzes.clear();
    // The same kind of fight that buzzed above, given a second longer, so silence here comes from
    // the switches.
    NewRun();
    Wait(0.1f);
    hero().dodgeRate = 0;
    Wait(3);
    EXPECT_EQ(audio.soundNames(), Names{});
    EXPECT_TRUE(buzzes.empty());
    // Entries with an empty name are allowed, as they only stop the music.
    for (const vl::NullAudio::Played& p : audio.played()) EXPECT_EQ(p.name, "") << "music started";

    // Kept for the next start, and shown off there.
    Reboot();
    for (const char* t : {"soundTog", "musicTog", "vibrateTog"})
        EXPECT_FALSE(engine().root()->Find(sw + t)->GetComponent<vl::Toggle>()->isOn()) << t;
    // Visibility is decided when the screen is laid out, so removing the device needs a reboot to
    // show.
    vl::Vibration::SetDevice(nullptr);
    Reboot();
    vib = engine().root()->Find(sw + "vibrateTog");
    EXPECT_FALSE(vib->activeInHierarchy()) << "hidden where nothing can buzz";
}

TEST_F(GameSoundTest, NothingIsHeardWhileTheAppIsPaused) {
    NewRun();
    Wait(0.1f);
    engine().SendApplicationPause(true);
    // Cleared after the pause, so sounds from before it do not count. The fight being heard again
    // after resuming shows that it was the pause that silenced it.
    audio.Clear();
    Wait(2);
    EXPECT_EQ(audio.soundNames(), Names{});
    engine().SendApplicationPause(false);
    Wait(2);
    EXPECT_FALSE(audio.soundNames().empty());
}

}  // namespace
