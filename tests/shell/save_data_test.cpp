/*
 * Checks how the save record travels between the live SaveData instance and the text stored under
 * "save": its JSON form, the loading of missing, damaged or backed-up records, the daily reset of
 * the ad counter and the gathering of delayed writes. Tests set up the store or the instance, fix
 * the day with SetDay, run Load, Save or SaveSoon, then compare fields, stored bytes, files set
 * aside and log lines. The live instance is shared state, so a real round trip calls Dispose
 * before Ins and Load; otherwise old values in memory could pass for loaded ones. Delayed writes
 * are timed by the engine handed to SomeUtils::SetEngine, which has to be taken out again before
 * that engine dies.
 */
#include "shell/save_data.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "config/cfg_fixture.h"
#include "platform/engine.h"
#include "shell/some_utils.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The members are public because the case lambdas further down call StoreText through a
// SaveDataTest&, which protected access would not allow from a test's derived class.
class SaveDataTest : public cfgtest::CfgTest {
  public:
    // Dereferences the read without a check, so use it only where a record must exist; text that
    // is not JSON makes parse throw.
    json Stored() { return json::parse(*store().Read("save")); }
    // A failed ASSERT leaves just this helper: the calling test carries on with the failure
    // recorded.
    void StoreText(const std::string& text) { ASSERT_TRUE(store().Write("save", text)); }
    // Starts from a default record, so an edit states just what differs from it. The trip through
    // text yields a plain json to edit, the same as a load would parse.
    void StoreRecord(const std::function<void(json&)>& edit) {
        json j = json::parse(SaveData().ToJson().dump());
        edit(j);
        StoreText(j.dump());
    }
    // Searching backwards from position 0 can match at the very start of the name alone. That
    // keeps "save.json.bak.broken-" files out of the default prefix's result. The order of the
    // paths is whatever the directory gives.
    std::vector<fs::path> AsideFiles(const std::string& prefix = "save.json.broken-") {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(store().folder()))
            if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
        return out;
    }
    // Zeros between used slots, an empty list beside a filled one and a diamond count close to the
    // int limit make lost positions or narrowed numbers show up. saveTime stays unset on purpose,
    // so the absent date is covered as well.
    static SaveData Unusual() {
        SaveData d;
        d.monsterObjIds = {3, 0, 17, 0, 100};
        d.starNums = {2, 0, 5, 0, 1};
        d.currHeroId = 4;
        d.floorNum = 13;
        d.mapMstDts = {std::vector<int>{}, std::vector<int>{7, 95, 12, 3}};
        d.cleanMode = 1;
        d.gold = 123;
        d.wishId = 6;
        d.diamond = 2000000000;
        d.talLvls = {5, 0, 2, 1};
        d.passDiffNum = 2;
        d.currDiffNum = 3;
        d.haveHeros = {4, 1};
        d.adTimes = 9;
        return d;
    }
    // Compares field by field so that a failure names the field. A field added to SaveData needs a
    // line here too, or its loss in a round trip goes unnoticed.
    static void ExpectSame(const SaveData& a, const SaveData& b) {
        EXPECT_EQ(a.monsterObjIds, b.monsterObjIds);
        EXPECT_EQ(a.starNums, b.starNums);
        EXPECT_EQ(a.currHeroId, b.currHeroId);
        EXPECT_EQ(a.floorNum, b.floorNum);
        EXPECT_EQ(a.mapMstDts, b.mapMstDts);
        EXPECT_EQ(a.cleanMode, b.cleanMode);
        EXPECT_EQ(a.gold, b.gold);
        EXPECT_EQ(a.wishId, b.wishId);
        EXPECT_EQ(a.diamond, b.diamond);
        EXPECT_EQ(a.talLvls, b.talLvls);
        EXPECT_EQ(a.passDiffNum, b.passDiffNum);
        EXPECT_EQ(a.currDiffNum, b.currDiffNum);
        EXPECT_EQ(a.haveHeros, b.haveHeros);
        EXPECT_EQ(a.adTimes, b.adTimes);
        EXPECT_EQ(a.saveTime, b.saveTime);
    }
};

}  // namespace

TEST_F(SaveDataTest, TheRecordIsReadableJsonWithTheFifteenFieldsByName) {
    SetDay(2026, 3, 9);
    SaveData::Ins().Save();
    json j = Stored();
    std::vector<std::string> keys;
    for (auto& [k, v] : j.items()) keys.push_back(k);
    // json keeps object keys sorted, so this order is alphabetical and says nothing about the
    // order in the file. A renamed, dropped or added field fails here.
    EXPECT_EQ(keys, (std::vector<std::string>{"adTimes", "cleanMode", "currDiffNum", "currHeroId",
                                              "diamond", "floorNum", "gold", "haveHeros",
                                              "mapMstDts", "monsterObjIds", "passDiffNum",
                                              "saveTime", "starNums", "talLvls", "wishId"}));
    EXPECT_EQ(j["saveTime"], "2026-03-09");
    EXPECT_EQ(j["mapMstDts"], json::parse("[[],[]]"));
    EXPECT_EQ(j["haveHeros"], json::parse("[1]"));
    EXPECT_EQ(SaveData::TIME_FORMAT(), "yyyy-MM-dd");
}

TEST_F(SaveDataTest, EveryFieldReadsBackUnchanged) {
    SaveData d = Unusual();
    // Empty lists, the nested arrays and an absent date survive the JSON form...
    ExpectSame(SaveData::FromJson(json::parse(d.ToJson().dump())), d);
    // ...and a whole save and load; the save only stamps the date.
    SetDay(2026, 1, 31);
    CopyFieldObjToObj(d, SaveData::Ins());
    SaveData::Ins().Save();
    // Drops the instance that still holds the values, so the comparison below can pass only on
    // what Load read from the store.
    SaveData::Dispose();
    SaveData::Ins().Load();
    // Save stamped the live instance and not d, so the expected date is put in by hand.
    d.saveTime = "2026-01-31";
    ExpectSame(SaveData::Ins(), d);
}

TEST_F(SaveDataTest, TheFileTextIsTheLibrarysIndentedDump) {
    // The record is written from its fields by hand; the library's own dump
    // is the measure of every shape the fields can take.
    SaveData empty = SaveData();
    // An empty list is dumped as [] on one line while a filled one is spread over several, so both
    // shapes need a record.
    empty.monsterObjIds.clear();
    empty.haveHeros.clear();
    SaveData full = Unusual();
    // The smallest int is written as a subtraction because 2147483648 does not fit an int;
    // negating it would give a wider type, which the braces refuse to narrow.
    full.mapMstDts = {std::vector<int>{-1, 0, 2147483647}, std::vector<int>{-2147483647 - 1}};
    full.saveTime = "2026-12-30";
    SaveData odd = Unusual();
    // Quotes, a backslash, a newline and a control byte each need escaping, while the Chinese
    // characters pass through the library's default dump as they are.
    odd.saveTime = "\"引号\"\\\n\x01";
    for (const SaveData& d : {SaveData(), empty, full, odd, Unusual()})
        EXPECT_EQ(d.ToText(), d.ToJson().dump(2) + "\n");
}

TEST_F(SaveDataTest, LoadOverwritesTheLiveInstanceInPlace) {
    StoreRecord([](json& j) {
        j["currDiffNum"] = 1;
        j["gold"] = 77;
    });
    // The address is taken before Load: code that holds a pointer or reference to the instance
    // must see the loaded values without fetching it again.
    SaveData* live = &SaveData::Ins();
    live->Load();
    EXPECT_EQ(&SaveData::Ins(), live);
    EXPECT_EQ(live->gold, 77);
    // The stored default record has no date, and loading it must not stamp one; the date is set by
    // a save.
    EXPECT_FALSE(live->saveTime.has_value());
}

TEST_F(SaveDataTest, NoStoredRecordWritesTheDefaultsOnce) {
    SetDay(2026, 7, 1);
    SaveData::Ins().Load();
    EXPECT_EQ(vl::Log::Count("存档！！"), 1);
    json j = Stored();
    EXPECT_EQ(j["currHeroId"], 1);
    EXPECT_EQ(j["haveHeros"], json::parse("[1]"));
    EXPECT_EQ(j["monsterObjIds"], json::parse("[0,0,0,0,0]"));
    EXPECT_EQ(j["starNums"], json::parse("[0,0,0,0,0]"));
    EXPECT_EQ(j["saveTime"], "2026-07-01");
    // A record that is absent is not a damaged one, so there is nothing to keep aside.
    EXPECT_TRUE(AsideFiles().empty());
}

// The page writes a first start's defaults a moment later: not during the
// start, but surely, stamped with the day; a stored record is loaded and
// not written again either way.
TEST_F(SaveDataTest, DefaultsWrittenSoonArriveWithinTheDelay) {
    SetDay(2026, 7, 1);
    vl::Engine engine;
    // Puts the global switch and the engine pointer back even when an ASSERT leaves the test
    // early. It is declared after the engine and so destroyed before it, which keeps SomeUtils
    // from pointing at a dead engine.
    struct Reset {
        ~Reset() {
            SaveData::WriteDefaultsSoon(false);
            SomeUtils::SetEngine(nullptr);
        }
    } reset;
    SomeUtils::SetEngine(&engine);
    // Has to come before Load, which otherwise writes the defaults at once, as in the test above.
    SaveData::WriteDefaultsSoon(true);
    SaveData::Ins().Load();
    EXPECT_FALSE(store().Read("save").has_value()) << "nothing written during the start";
    EXPECT_TRUE(SaveData::Ins().savePending());
    // Runs a little past the delay so that rounding in the time steps cannot leave the write just
    // short of due.
    engine.RunFor(SaveData::kSaveSoonSeconds + 0.1f);
    EXPECT_EQ(vl::Log::Count("存档！！"), 1);
    ASSERT_TRUE(store().Read("save").has_value());
    EXPECT_EQ(Stored()["saveTime"], "2026-07-01");

    // The log is not cleared here, so the count of 1 below covers both loads: the first wrote the
    // defaults and the second found them.
    SaveData::Dispose();
    SaveData::Ins().Load();
    engine.RunFor(SaveData::kSaveSoonSeconds + 0.1f);
    EXPECT_EQ(vl::Log::Count("存档！！"), 1) << "a record found is not written again";
}

TEST_F(SaveDataTest, AMissingFieldKeepsItsDefault) {
    StoreRecord([](json& j) {
        j.erase("haveHeros");
        j.erase("mapMstDts");
        j["diamond"] = 40;
    });
    SaveData::Ins().Load();
    // The default is a list holding hero 1, not an empty list, so a missing field must leave the
    // member untouched instead of clearing it.
    EXPECT_EQ(SaveData::Ins().haveHeros, (std::vector<int>{1}));
    EXPECT_EQ(SaveData::Ins().diamond, 40);
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(SaveDataTest, AnUnreadableRecordIsKeptAsideAndTheDefaultsAreUsed) {
    struct Case {
        const char* name;
        std::function<void(SaveDataTest&)> write;
    };
    const std::vector<Case> cases = {
        {"not JSON", [](SaveDataTest& t) { t.StoreText("{\"gold\": 5,"); }},
        {"not an object", [](SaveDataTest& t) { t.StoreText("[1, 2]"); }},
        {"garbage", [](SaveDataTest& t) { t.StoreText(std::string("\x01\x1b[2J\n\xff\xfe") + "存档！！"); }},
        // Parsed whole it would take many times its size in memory.
        {"nested far too deep",
         [](SaveDataTest& t) {
             // The brackets balance, so the text is valid JSON and it is the depth alone that must
             // get it refused.
             t.StoreText("{\"haveHeros\": " + std::string(20000, '[') + std::string(20000, ']') + "}");
         }},
    };
    SetDay(2026, 5, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Whatever the previous case set aside would spoil the count of exactly one below. The log
        // and the live instance are reset for the same reason.
        for (const fs::path& p : AsideFiles()) fs::remove(p);
        vl::Log::Clear();
        SaveData::Dispose();
        c.write(*this);
        // With a good backup present, Load would take that and not the defaults expected here.
        // Removing a file that does not exist is no error.
        fs::remove(store().BackupPathOf("save"));  // the backup's own paths are tested below
        // Read before Load, which puts the defaults in the record's place.
        const std::string original = *store().Read("save");

        SaveData::Ins().Load();

        std::vector<fs::path> aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(cfgtest::ReadFile(aside[0]), original);
        EXPECT_EQ(vl::Log::Count(aside[0].string()), 1) << "one line says where it went";
        // The garbage case holds control bytes that a quoted parser message could carry into the
        // log. The cast matters because char may be signed: a UTF-8 byte such as 0xE5 would then
        // be negative and count as below 0x20.
        for (const auto& e : vl::Log::Recent())
            for (char ch : e.text)
                EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20) << "a raw control byte in: " << e.text;
        EXPECT_TRUE(vl::Log::Recent().front().error);
        ExpectSame(SaveData::Ins(), [] {
            SaveData d;
            d.saveTime = "2026-05-05";
            return d;
        }());
        EXPECT_EQ(Stored()["saveTime"], "2026-05-05");
    }
}

// Every combination of a record and a backup that is good, damaged or absent:
// the first good one of record, backup, defaults is used, and every damaged
// file ends up aside with its bytes intact.
TEST_F(SaveDataTest, LoadTakesTheRecordThenTheBackupThenTheDefaults) {
    // Unfit is text that parses but is an array where an object is needed; NotAFile is a directory
    // under the file's name, so reading it fails before any parsing.
    enum State { Good, NotJson, Unfit, NotAFile, Absent };
    const char* names[] = {"good", "not JSON", "not an object", "not a file", "absent"};
    auto record = [](int gold, const char* date) {
        SaveData d;
        d.gold = gold;
        d.saveTime = date;
        return d.ToJson().dump();
    };
    auto put = [&](const std::string& path, State st, const std::string& good) {
        std::error_code ec;
        fs::remove_all(path, ec);
        if (st == Good) cfgtest::WriteFile(path, good);
        // Half of the text still has the opening brace but not its end, so it cannot parse.
        if (st == NotJson) cfgtest::WriteFile(path, good.substr(0, good.size() / 2));
        if (st == Unfit) cfgtest::WriteFile(path, R"(["gold", 5])");
        if (st == NotAFile) fs::create_directory(path);
    };
    SetDay(2026, 5, 5);
    const std::string path = store().PathOf("save"), bakPath = store().BackupPathOf("save");
    const std::string rec = record(1, "2026-01-01"), bak = record(2, "2026-01-02");
    // Five record states with three backup states give fifteen loads, each starting from an
    // emptied folder because a load leaves files of its own behind.
    for (State cur : {Good, NotJson, Unfit, NotAFile, Absent})
        for (State back : {Good, NotJson, Absent}) {
            SCOPED_TRACE(std::string("record ") + names[cur] + ", backup " + names[back]);
            for (auto& e : fs::directory_iterator(store().folder())) fs::remove_all(e.path());
            put(path, cur, rec);
            put(bakPath, back, bak);
            // Bytes are taken before Load moves or replaces the files. A directory has none to
            // compare and is checked by its type further down.
            const std::string curBytes =
                cur == Good || cur == NotJson || cur == Unfit ? cfgtest::ReadFile(path) : "";
            const std::string bakBytes = back == Absent ? "" : cfgtest::ReadFile(bakPath);
            vl::Log::Clear();
            SaveData::Dispose();
            // 99 is neither the record's 1 nor the backup's 2, so a value left over from memory is
            // told apart from a loaded one.
            SaveData::Ins().gold = 99;  // a live instance is overwritten whatever is used

            SaveData::Ins().Load();

            // An absent record is not bad: it leads on to the backup too, but leaves nothing to
            // set aside.
            const bool curBad = cur != Good && cur != Absent;
            const SaveData& d = SaveData::Ins();
            if (cur == Good) {
                EXPECT_EQ(d.gold, 1);
                EXPECT_EQ(cfgtest::ReadFile(path), rec) << "a good record is not rewritten";
                EXPECT_EQ(vl::Log::Count("存档！！"), 0);
                EXPECT_TRUE(vl::Log::Recent().empty());
            } else if (back == Good) {
                EXPECT_EQ(d.gold, 2);
                EXPECT_EQ(d.saveTime, "2026-01-02") << "the backup keeps its own date";
                EXPECT_EQ(Stored()["gold"], 2) << "the backup becomes the record again";
                EXPECT_EQ(Stored()["saveTime"], "2026-01-02");
                EXPECT_EQ(cfgtest::ReadFile(bakPath), bak);
                EXPECT_EQ(vl::Log::Count("loading the backup " + bakPath), 1);
                EXPECT_EQ(vl::Log::Count("存档！！"), 1);
            } else {
                SaveData defaults;
                defaults.saveTime = "2026-05-05";
                ExpectSame(d, defaults);
                EXPECT_EQ(Stored()["saveTime"], "2026-05-05");
                EXPECT_EQ(vl::Log::Count("存档！！"), 1);
                // With both files absent this is an ordinary first start, so the message is
                // demanded only when something damaged was passed over.
                if (curBad || back != Absent) {
                    EXPECT_EQ(vl::Log::Count("starting from the defaults"), 1);
                }
            }

            // A good record ends the search with an empty log even beside a damaged backup, so the
            // counts below hold only for loads that went on to the backup.
            if (cur == Good) continue;
            std::vector<fs::path> aside = AsideFiles();
            ASSERT_EQ(aside.size(), curBad ? 1u : 0u);
            if (curBad) {
                if (cur == NotAFile)
                    EXPECT_TRUE(fs::is_directory(aside[0]));
                else
                    EXPECT_EQ(cfgtest::ReadFile(aside[0]), curBytes);
                EXPECT_EQ(vl::Log::Count("kept it as " + aside[0].string()), 1);
            }
            std::vector<fs::path> bakAside = AsideFiles("save.json.bak.broken-");
            ASSERT_EQ(bakAside.size(), back == NotJson ? 1u : 0u);
            if (back == NotJson) {
                EXPECT_EQ(cfgtest::ReadFile(bakAside[0]), bakBytes);
                EXPECT_EQ(vl::Log::Count("kept it as " + bakAside[0].string()), 1);
                // The damaged backup is moved, not copied, and saving the defaults must not put a
                // new one in its place.
                EXPECT_FALSE(fs::exists(bakPath));
            }
        }
}

TEST_F(SaveDataTest, NullMonsterEntriesReadAsEmpty) {
    // null stands where the first list belongs; it must read as an empty list without shifting the
    // second.
    StoreRecord([](json& j) { j["mapMstDts"] = json::parse("[null, [7, 95, 12, 3]]"); });
    SaveData::Ins().Load();
    EXPECT_TRUE(SaveData::Ins().mapMstDts[0].empty());
    EXPECT_EQ(SaveData::Ins().mapMstDts[1], (std::vector<int>{7, 95, 12, 3}));
}

TEST_F(SaveDataTest, TheAdCounterResetsOnlyOnALaterDay) {
    struct Case {
        std::optional<std::string> saved;
        int adTimes;
    };
    SetDay(2026, 3, 1);
    // A stored day after today (clock set back, a time zone further east
    // before) keeps the count: it is still that day's.
    for (Case c : {Case{"2026-02-28", 0}, Case{"2026-03-01", 15}, Case{std::nullopt, 0},
                   Case{"2025-03-01", 0}, Case{"2026-03-02", 15}, Case{"2031-01-01", 15}}) {
        // Today is 2026-03-01. 2026-02-28 has the higher day number and 2025-03-01 the same day
        // and month, so both catch a comparison of less than the whole date. An absent date counts
        // as an earlier day and resets the 15 to 0.
        SaveData d;
        d.saveTime = c.saved;
        d.adTimes = 15;
        d.InitAdTimes();
        EXPECT_EQ(d.adTimes, c.adTimes) << c.saved.value_or("(absent)");
    }
    EXPECT_FALSE(store().Exists("save")) << "InitAdTimes does not save";
}

TEST_F(SaveDataTest, APauseOnTheNextDayCarriesTodaysAdsOver) {
    SetDay(2026, 3, 1);
    SaveData::Ins().Load();
    SaveData::Ins().InitAdTimes();
    SaveData::Ins().adTimes = 6;
    SetDay(2026, 3, 2);  // still running past midnight
    // This stamps the 2nd on the 6 ads counted on the 1st. InitAdTimes on the 2nd then finds
    // today's date and keeps 6, and on the 3rd finds an earlier one and resets to 0.
    SaveData::Ins().Save();
    SaveData::Dispose();
    SaveData::Ins().Load();
    SaveData::Ins().InitAdTimes();  // started again the same (second) day
    EXPECT_EQ(SaveData::Ins().saveTime, "2026-03-02");
    EXPECT_EQ(SaveData::Ins().adTimes, 6);
    SetDay(2026, 3, 3);
    SaveData::Ins().InitAdTimes();
    EXPECT_EQ(SaveData::Ins().adTimes, 0);
}

TEST_F(SaveDataTest, GoingBackADayNeitherResetsTheCounterNorMovesTheDateBack) {
    // As a trip across the date line (or a clock set back and forward
    // again) does it: started on the 2nd, then the 1st, then the 2nd again.
    SetDay(2026, 3, 2);
    SaveData::Ins().Load();
    SaveData::Ins().InitAdTimes();
    SaveData::Ins().adTimes = 15;
    SaveData::Ins().Save();
    // On the 1st the stored 2nd lies ahead, so the 15 stays and Save leaves the later date alone.
    // Had Save written the 1st, the next pass on the 2nd would look like a new day and hand out a
    // fresh count.
    for (int day : {1, 2}) {
        SCOPED_TRACE(day);
        SetDay(2026, 3, day);
        SaveData::Dispose();
        SaveData::Ins().Load();
        SaveData::Ins().InitAdTimes();
        EXPECT_EQ(SaveData::Ins().adTimes, 15);
        SaveData::Ins().Save();
        EXPECT_EQ(Stored()["saveTime"], "2026-03-02");
    }
    SetDay(2026, 3, 3);
    SaveData::Ins().InitAdTimes();
    EXPECT_EQ(SaveData::Ins().adTimes, 0);
}

// SaveSoon gathers a burst of changes into one write within its delay, on
// real time (a clock held at 0 does not hold it), and never loses one: a
// Save in between takes everything, an engine torn down before the delay
// came does not stop the next burst, and with no engine it writes at once; a
// burst that changed nothing in the end is not written.
TEST_F(SaveDataTest, ChangesSavedSoonReachTheDiskInOneWriteWithinTheDelay) {
    int writes = 0;
    store().SetOnChange([&writes] { ++writes; });
    SaveData& d = SaveData::Ins();
    d.gold = 1;
    d.SaveSoon();
    EXPECT_EQ(writes, 1) << "no engine to time it: written at once";
    EXPECT_FALSE(d.savePending());
    {
        // This engine dies with a save still pending, so its timer never fires. The SaveSoon calls
        // on the next engine must start a new timer although savePending was already true.
        vl::Engine torn;
        SomeUtils::SetEngine(&torn);
        d.gold = 2;
        d.SaveSoon();
        EXPECT_TRUE(d.savePending());
        SomeUtils::SetEngine(nullptr);
    }
    EXPECT_EQ(writes, 1);
    vl::Engine engine;
    SomeUtils::SetEngine(&engine);
    engine.time().SetTimeScale(0);
    d.gold = 3;
    d.SaveSoon();
    engine.RunFor(0.5f);
    d.gold = 4;
    d.SaveSoon();
    // The burst began 0.5 seconds ago, so this ends 0.1 short of the delay and the next step 0.1
    // past it. A second SaveSoon that restarted the delay would push the write back by 0.5 and
    // fail the count of 2.
    engine.RunFor(SaveData::kSaveSoonSeconds - 0.6f);
    EXPECT_EQ(writes, 1) << "nothing written before the delay";
    engine.RunFor(0.2f);
    EXPECT_EQ(writes, 2);
    // The record is built when the delay ends, so it holds the 4 set after the first SaveSoon
    // asked for the write.
    EXPECT_EQ(Stored()["gold"], 4);
    EXPECT_FALSE(d.savePending());
    engine.RunFor(2 * SaveData::kSaveSoonSeconds);
    EXPECT_EQ(writes, 2) << "one write for the burst";

    d.gold = 5;
    d.SaveSoon();
    d.gold = 6;
    d.Save();
    EXPECT_EQ(writes, 3);
    engine.RunFor(2 * SaveData::kSaveSoonSeconds);
    EXPECT_EQ(writes, 3) << "the Save took the burst along";
    d.gold = 7;
    d.SaveSoon();
    engine.RunFor(SaveData::kSaveSoonSeconds + 0.1f);
    EXPECT_EQ(writes, 4) << "the next burst is timed again";
    EXPECT_EQ(Stored()["gold"], 7);

    // A burst that comes back to the stored record has nothing to write; a
    // Save (a pause, the quit) writes all the same.
    d.gold = 8;
    d.SaveSoon();
    // The store already holds 7, so at the end of the delay the record equals the stored one; the
    // pending state must still be cleared.
    d.gold = 7;
    engine.RunFor(SaveData::kSaveSoonSeconds + 0.1f);
    EXPECT_EQ(writes, 4);
    EXPECT_FALSE(d.savePending());
    d.Save();
    EXPECT_EQ(writes, 5);
    // The callback refers to the local writes and SomeUtils to the local engine, so both are
    // detached before the test returns.
    store().SetOnChange(nullptr);
    SomeUtils::SetEngine(nullptr);
}
