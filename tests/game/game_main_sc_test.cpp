/*
 * Boots the game's main component on the shipped tables and follows the save record through
 * start-up, pause, quit and the save command. Tests prepare the day, the stored record or the
 * tables first, then call Boot and read the outcome from the store, the log and the SaveData and
 * CfgMgr singletons. Start-up loads the tables before the record, because the record is checked
 * against them, and then saves, so whatever a test prepares has to be in place before Boot.
 */
#include "game/game_main_sc.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "config/cfg_fixture.h"
#include "platform/console.h"
#include "platform/engine.h"
#include "game/gm_cmd_sc.h"

namespace {

using nlohmann::json;

class StartUp : public cfgtest::CfgTest {
  protected:
    GameLinks Links() override {
        GameLinks links = CfgTest::Links();
        links.resourceRoot = cfgtest::ShippedRes();
        return links;
    }
    // Start-up runs inside AddComponent, so its saves and log lines are there as soon as Boot
    // returns, and a ConfigError comes straight out of Boot.
    GameMainSc* Boot() {
        return vl::Node::Create("GameMain", engine.root())->AddComponent<GameMainSc>();
    }
    int Saves() { return vl::Log::Count("存档！！"); }

    // GoogleTest builds a new fixture object for each test, so no node or component carries over
    // from one to the next.
    vl::Engine engine;
};

}  // namespace

TEST_F(StartUp, AFreshInstallWritesTheDefaultsOnceAndLoadsTheTables) {
    SetDay(2026, 4, 2);
    Boot();
    EXPECT_EQ(Saves(), 1);
    json j = json::parse(*store().Read("save"));
    EXPECT_EQ(j["saveTime"], "2026-04-02");
    EXPECT_EQ(j["adTimes"], 0);
    EXPECT_EQ(j["currHeroId"], 1);
    EXPECT_EQ(CfgMgr::Ins().everyFloorMonsterConfigs.size(), 60u);
    EXPECT_EQ(CfgMgr::Ins().talentCfgObjs.size(), 4u);
}

TEST_F(StartUp, StoredProgressIsLoadedBeforeTheTalentsAndTheAdCounter) {
    SetDay(2026, 4, 1);
    SaveData::Ins().talLvls = {3, 0, 0, 0};
    SaveData::Ins().adTimes = 15;
    SaveData::Ins().Save();
    // Drops the record held in memory, so that Boot has to read the stored one. Otherwise the
    // checks would only see the values set above.
    SaveData::Dispose();

    SetDay(2026, 4, 2);
    Boot();
    EXPECT_EQ(SaveData::Ins().adTimes, 0) << "last saved yesterday";
    EXPECT_EQ(CfgMgr::Ins().talentCfgObjs[0]->lvl(), 3);
    EXPECT_GT(CfgMgr::Ins().talentCfgObjs[0]->currNum, 0);
}

TEST_F(StartUp, TodaysAdCountStays) {
    SetDay(2026, 4, 2);
    SaveData::Ins().adTimes = 15;
    SaveData::Ins().Save();
    SaveData::Dispose();
    Boot();
    EXPECT_EQ(SaveData::Ins().adTimes, 15);
}

TEST_F(StartUp, AnUnreadableRecordIsKeptAsideAndTheGameStartsFresh) {
    ASSERT_TRUE(store().Write("save", "{\"diamond\": 500, \"haveHeros\": [1, 2"));
    Boot();
    EXPECT_EQ(SaveData::Ins().diamond, 0);
    EXPECT_TRUE(vl::Log::Contains(".broken-"));
    // The entry parses again, so the fresh defaults have taken the place of the unreadable text.
    EXPECT_EQ(json::parse(*store().Read("save"))["diamond"], 0);
}

// These stopped the game on every start, with a good backup beside them.
TEST_F(StartUp, ARecordOfImpossibleValuesIsRepairedAndTheGameStarts) {
    SetDay(2026, 4, 2);
    ASSERT_TRUE(store().Write(
        "save", R"({"diamond": 4321, "haveHeros": [1, 2], "currDiffNum": 7, "floorNum": 3,
                    "talLvls": [99, -5, 2147483647, -2147483648], "monsterObjIds": [0, 0, 0]})"));
    Boot();
    const SaveData& d = SaveData::Ins();
    EXPECT_EQ(d.currDiffNum, 3);
    EXPECT_EQ(d.diamond, 4321);
    EXPECT_EQ(d.haveHeros, (std::vector<int>{1, 2}));
    // Levels are held to 0..5: 99 becomes 5 and -5 becomes 0. The three monsterObjIds are likewise
    // brought to five.
    EXPECT_EQ(d.talLvls, (std::array<int, 4>{5, 0, 5, 0}));
    EXPECT_EQ(d.monsterObjIds.size(), 5u);
    EXPECT_EQ(CfgMgr::Ins().talentCfgObjs[0]->lvl(), 5);
    EXPECT_TRUE(vl::Log::Contains("save: repaired "));
}

TEST_F(StartUp, PauseResumeAndQuitEachSave) {
    SetDay(2026, 4, 2);
    Boot();
    SaveData::Ins().gold = 88;
    SetDay(2026, 4, 3);
    engine.SendApplicationPause(true);
    engine.SendApplicationPause(false);
    // One save from Boot, one for the pause and one for the resume.
    EXPECT_EQ(Saves(), 3);
    engine.SendApplicationQuit();
    EXPECT_EQ(Saves(), 4);
    json j = json::parse(*store().Read("save"));
    EXPECT_EQ(j["gold"], 88);
    EXPECT_EQ(j["saveTime"], "2026-04-03");
}

TEST_F(StartUp, ABrokenTableStopsStartUpWithTheMessage) {
    cfgtest::TableCopy copy(cfgtest::ShippedRes());
    copy.Edit("Skill", [](json& j) { j.push_back(j[0]); });
    UseResources(copy.root());
    try {
        Boot();
        FAIL() << "start-up went on with a broken table";
    } catch (const ConfigError& e) {
        EXPECT_EQ(e.table(), "Skill");
        EXPECT_NE(std::string(e.what()).find("field \"Id\""), std::string::npos) << e.what();
        EXPECT_TRUE(vl::Log::Contains(e.what()));
    }
    EXPECT_EQ(Saves(), 0) << "the tables come first: the record is checked against them";
}

TEST_F(StartUp, TheSaveCommandSavesLikeAPause) {
    SetDay(2026, 4, 2);
    Boot();
    {
        vl::Node* cmd = vl::Node::Create("GmCmd", engine.root());
        cmd->AddComponent<GmCmdSc>();
        auto list = vl::Console::List();
        auto it = std::find_if(list.begin(), list.end(), [](auto& e) { return e.name == "save"; });
        ASSERT_NE(it, list.end());
        EXPECT_EQ(it->description, "保存");

        SaveData::Ins().diamond = 321;
        SetDay(2026, 4, 5);
        EXPECT_TRUE(vl::Console::Run("save"));
        // The first of the two is Boot's own.
        EXPECT_EQ(Saves(), 2);
        json j = json::parse(*store().Read("save"));
        EXPECT_EQ(j["diamond"], 321);
        EXPECT_EQ(j["saveTime"], "2026-04-05");
        vl::Node::Destroy(cmd);
        // One engine step passes after Destroy before the command is tried again; by then the
        // component has taken it off the console.
        engine.Step(0.01f);
    }
    EXPECT_FALSE(vl::Console::Run("save")) << "the command leaves with its component";
}
