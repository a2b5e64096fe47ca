/*
 * Checks the repair of a stored record that parses as JSON but holds values unfit for use. The
 * main test runs a table of cases: each spoils the record built by Valuable, stores it, loads it
 * through SaveData and compares the result with Valuable adjusted by hand. The other tests call
 * SaveRepair directly, once with the ids of the loaded tables and once without any. The fixture
 * loads those tables before each test, since they decide which ids count as known.
 */
#include "shell/save_repair.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "config/cfg_fixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The bounds of the int fields: used as extreme input, and kMax also as the value that larger
// numbers are cut down to.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// A record worth keeping: a run at floor 5 of hard, diamonds, a second hero,
// talents. The test tables have heroes 1 and 2, monsters 1, 2 and 100, wishes
// 1 and 2, talent 1 with five levels and talent 3 with six.
SaveData Valuable() {
    SaveData d;
    // The two lists go together by index: slot 0 has monster 1 with 2 stars, slot 2 has monster
    // 100 with 5, and an empty slot is 0 in both.
    d.monsterObjIds = {1, 0, 100, 0, 0};
    d.starNums = {2, 0, 5, 0, 0};
    d.currHeroId = 2;
    d.floorNum = 5;
    d.mapMstDts = {std::vector<int>{1, 50, 5, 2}, std::vector<int>{2, 60, 6, 3}};
    d.gold = 80;
    d.wishId = 1;
    d.diamond = 4321;
    d.talLvls = {3, 0, 6, 0};
    d.passDiffNum = 1;
    d.currDiffNum = 2;
    d.haveHeros = {1, 2};
    d.adTimes = 4;
    // The same day that SetUp sets as now. The saveTime cases destroy the stored date and expect
    // this one back, which holds only while the two agree.
    d.saveTime = "2026-05-05";
    return d;
}

class SaveRepairTest : public cfgtest::CfgTest {
  protected:
    void SetUp() override {
        CfgTest::SetUp();
        CfgMgr::Ins().LoadTables();
        // Whatever loading the tables logged is dropped, so that tests count only lines of their
        // own.
        vl::Log::Clear();
        std::time_t t = 1778000000;  // 2026-05-05
        SetNow(t);
    }
    std::vector<fs::path> Files(const std::string& prefix) {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(store().folder()))
            if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
        return out;
    }
};

}  // namespace

// Each bad field is repaired alone; diamonds, heroes and talents that are
// valid stay, a copy of the file is kept and one line names the field.
TEST_F(SaveRepairTest, ABadFieldIsRepairedAloneAndTheRestIsKept) {
    struct Case {
        const char* field;  // the log line names it
        // Works on JSON because a string, a fraction or 1e20 in an int field could not be held by
        // a SaveData.
        std::function<void(json&)> spoil;
        std::function<void(SaveData&)> expect;  // from Valuable()
    };
    // Numbers outside a range go to its nearest end: currDiffNum 7 to 3, floorNum 21 to 20.
    // Unknown ids fall back: currHeroId 77 to 1, wishId 9 to 0, and a monster list with a bad
    // entry is emptied. Levels {99, -5, kMax, kMin} become {5, 0, 6, 0}, since talent 1 ends at
    // five and talent 3 at six. Heroes {2, 2, 77, -1} lose the duplicate and the unknown ids and
    // gain hero 1, giving {1, 2}.
    const std::vector<Case> cases = {
        {"currDiffNum", [](json& j) { j["currDiffNum"] = 7; }, [](SaveData& d) { d.currDiffNum = 3; }},
        {"currDiffNum", [](json& j) { j["currDiffNum"] = -1; }, [](SaveData& d) { d.currDiffNum = 0; }},
        {"talLvls", [](json& j) { j["talLvls"] = {99, -5, kMax, kMin}; },
         [](SaveData& d) { d.talLvls = {5, 0, 6, 0}; }},
        {"talLvls", [](json& j) { j["talLvls"] = {2, 0}; }, [](SaveData& d) { d.talLvls = {2, 0, 0, 0}; }},
        {"monsterObjIds", [](json& j) { j["monsterObjIds"] = {1, 0, 100}; }, [](SaveData&) {}},
        {"starNums", [](json& j) { j["starNums"] = {2, 0, 5, 0, 0, 0, 3}; }, [](SaveData&) {}},
        {"monsterObjIds[1]",
         [](json& j) {
             // Monster 55 is not in the tables, so its slot is emptied together with its 3 stars.
             // Valuable has 0 in both places, so nothing is left to adjust.
             j["monsterObjIds"][1] = 55;
             j["starNums"][1] = 3;
         },
         [](SaveData&) {}},
        {"starNums[0]", [](json& j) { j["starNums"][0] = 9; }, [](SaveData& d) { d.starNums[0] = 5; }},
        {"starNums[0]", [](json& j) { j["starNums"][0] = -2; }, [](SaveData& d) { d.starNums[0] = 0; }},
        {"diamond", [](json& j) { j["diamond"] = kMin; }, [](SaveData& d) { d.diamond = 0; }},
        {"diamond", [](json& j) { j["diamond"] = 1e20; }, [](SaveData& d) { d.diamond = kMax; }},
        {"diamond", [](json& j) { j["diamond"] = 3000000000LL; }, [](SaveData& d) { d.diamond = kMax; }},
        {"diamond", [](json& j) { j["diamond"] = 2.5; }, [](SaveData& d) { d.diamond = 2; }},
        {"gold", [](json& j) { j["gold"] = "lots"; }, [](SaveData& d) { d.gold = 0; }},
        {"gold", [](json& j) { j["gold"] = -3; }, [](SaveData& d) { d.gold = 0; }},
        {"adTimes", [](json& j) { j["adTimes"] = -1000; }, [](SaveData& d) { d.adTimes = 0; }},
        {"adTimes", [](json& j) { j["adTimes"] = kMax; }, [](SaveData& d) { d.adTimes = 15; }},
        {"haveHeros", [](json& j) { j["haveHeros"] = {2, 2, 77, -1}; },
         [](SaveData& d) { d.haveHeros = {1, 2}; }},
        {"currHeroId", [](json& j) { j["currHeroId"] = 77; }, [](SaveData& d) { d.currHeroId = 1; }},
        {"currHeroId", [](json& j) { j["haveHeros"] = {1}; },
         [](SaveData& d) {
             // Hero 2 is still selected but no longer owned, so the selection falls back to 1 and
             // the log names currHeroId, although haveHeros was edited.
             d.haveHeros = {1};
             d.currHeroId = 1;
         }},
        {"floorNum", [](json& j) { j["floorNum"] = 21; }, [](SaveData& d) { d.floorNum = 20; }},
        {"cleanMode", [](json& j) { j["cleanMode"] = 2; }, [](SaveData& d) { d.cleanMode = 1; }},
        {"wishId", [](json& j) { j["wishId"] = 9; }, [](SaveData& d) { d.wishId = 0; }},
        {"passDiffNum", [](json& j) { j["passDiffNum"] = 4; }, [](SaveData& d) { d.passDiffNum = 3; }},
        {"mapMstDts[0]", [](json& j) { j["mapMstDts"][0] = {999, 50, 5, 2}; },
         [](SaveData& d) { d.mapMstDts[0].clear(); }},
        {"mapMstDts[1]", [](json& j) { j["mapMstDts"][1] = {2, 0, 5, 2}; },
         [](SaveData& d) { d.mapMstDts[1].clear(); }},
        {"mapMstDts[0]", [](json& j) { j["mapMstDts"][0] = {1, 50}; },
         [](SaveData& d) { d.mapMstDts[0].clear(); }},
        {"mapMstDts", [](json& j) { j["mapMstDts"] = json::array({json::array({1, 50, 5, 2})}); },
         [](SaveData& d) { d.mapMstDts[1].clear(); }},
        {"saveTime", [](json& j) { j["saveTime"] = "2026-02-30"; }, [](SaveData&) {}},
        {"saveTime", [](json& j) { j["saveTime"] = 20260505; }, [](SaveData&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        for (auto& e : fs::directory_iterator(store().folder())) fs::remove_all(e.path());
        json j = json::parse(Valuable().ToJson().dump());
        c.spoil(j);
        const std::string original = j.dump();
        ASSERT_TRUE(store().Write("save", original));
        vl::Log::Clear();
        SaveData::Dispose();

        SaveData::Ins().Load();

        SaveData want = Valuable();
        // An empty expect means the repair leads back to Valuable itself: three monsterObjIds are
        // filled up with zeros to five, and seven starNums are cut to five.
        c.expect(want);
        EXPECT_EQ(SaveData::Ins().ToJson(), want.ToJson());
        std::vector<fs::path> copies = Files("save.json.repaired-");
        ASSERT_EQ(copies.size(), 1u);
        // The copy holds the text as it was before the repair, so a value the repair dropped can
        // still be recovered by hand.
        EXPECT_EQ(cfgtest::ReadFile(copies[0]), original);
        EXPECT_TRUE(Files("save.json.broken-").empty()) << "a repaired record is not thrown away";
        // One line for the whole record, even where several entries were bad, as in the case with
        // four wrong talent levels.
        ASSERT_EQ(vl::Log::Count("save: repaired "), 1);
        EXPECT_TRUE(vl::Log::Contains(std::string(c.field))) << vl::Log::Recent().front().text;
        EXPECT_TRUE(vl::Log::Contains(copies[0].string()));
        // Written back repaired, with its own date: the next start needs nothing.
        EXPECT_EQ(json::parse(*store().Read("save")), json::parse(want.ToJson().dump()));
        // A repaired record has to pass the same checks itself, or each start would repair it
        // again and leave another copy.
        vl::Log::Clear();
        SaveData::Dispose();
        SaveData::Ins().Load();
        EXPECT_EQ(vl::Log::Count("save: repaired "), 0);
    }
}

TEST_F(SaveRepairTest, AGoodRecordNeedsNoRepair) {
    SaveRepair r(KnownIds::FromTables());
    SaveData d = Valuable();
    r.Check(d);
    // The streamed text is evaluated only if the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(r.fixes().empty()) << r.fixes().front();
    EXPECT_EQ(d.ToJson(), Valuable().ToJson());
}

// Before the tables are loaded only what needs no table is checked.
TEST_F(SaveRepairTest, WithoutTablesIdsAreTakenAsTheyAre) {
    SaveRepair r(std::nullopt);
    SaveData d = Valuable();
    // The same id is cleared in the case table above; here nothing can tell that it is unknown,
    // and removing it could cost the player a valid monster.
    d.monsterObjIds[1] = 55;
    d.starNums[1] = 1;
    d.talLvls[1] = 4;
    // A negative count is wrong whatever the tables say, and it is the single fix counted below.
    d.diamond = -1;
    r.Check(d);
    EXPECT_EQ(d.monsterObjIds[1], 55);
    EXPECT_EQ(d.talLvls[1], 4);
    EXPECT_EQ(d.diamond, 0);
    EXPECT_EQ(r.fixes().size(), 1u);
}
