/*
 * Checks that the player's switches and flags survive a restart and that damaged records fall back
 * to a backup or to defaults. A restart is played by Reloaded, which drops the single instance and
 * loads a new one from the test's temporary store. Some tests change settings through the setters,
 * while the odd records are written straight to the files.
 */
#include "shell/player_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "game/outside_links.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "support/temp_dir.h"
#include "ui/game_links.h"

namespace {

using nlohmann::json;

class PlayerSettingsTest : public ::testing::Test {
  protected:
    // The order of these members matters: the store is built from the folder and the links point
    // at the store, and they are destroyed in reverse.
    TempDir dir;
    vl::SaveStore store{dir / "save"};

    // Wired as a game is: this test's store and a quiet log.
    OutsideLinks outside{[this] {
        GameLinks links;
        links.store = &store;
        links.logEcho = false;
        return links;
    }()};

    // Runs after the members are wired, and drops an instance that an earlier test may have left
    // behind.
    PlayerSettingsTest() {
        vl::Log::Clear();
        PlayerSettings::Dispose();
    }
    // The body runs before the members go, so the instance is dropped while its store still
    // exists.
    ~PlayerSettingsTest() override { PlayerSettings::Dispose(); }
    static void WriteFile(const std::string& path, const char* text) {
        std::ofstream(path) << text;
    }
    // A fresh instance reading what is on disk, as the next start would.
    PlayerSettings& Reloaded() {
        // A reference taken before this call belongs to the dropped instance, so callers must use
        // the one returned.
        PlayerSettings::Dispose();
        PlayerSettings::Ins().Load();
        return PlayerSettings::Ins();
    }
};

TEST_F(PlayerSettingsTest, FirstStartHasEverythingOnAndWritesNothing) {
    PlayerSettings& s = Reloaded();
    EXPECT_TRUE(s.sound());
    EXPECT_TRUE(s.music());
    EXPECT_TRUE(s.vibration());
    // A flag that was never set reads as false.
    EXPECT_FALSE(s.Flag("anything"));
    EXPECT_FALSE(store.Exists(PlayerSettings::KEY));
    EXPECT_FALSE(vl::Log::Contains("settings"));
}

TEST_F(PlayerSettingsTest, EveryChangeIsWrittenAtOnceAndSurvivesARestart) {
    PlayerSettings& s = Reloaded();
    int changes = 0;
    s.SetOnChange([&] { ++changes; });
    s.SetSound(false);
    s.SetVibration(false);
    s.SetFlag("hint.devour", true);
    EXPECT_EQ(changes, 3);
    // Setting what is already there neither writes nor tells anyone.
    s.SetSound(false);
    // An unset flag already reads false, so this is no change, and its name stays out of the
    // record compared below.
    s.SetFlag("hint.never", false);
    EXPECT_EQ(changes, 3);

    PlayerSettings& again = Reloaded();
    EXPECT_FALSE(again.sound());
    EXPECT_TRUE(again.music());
    EXPECT_FALSE(again.vibration());
    EXPECT_TRUE(again.Flag("hint.devour"));
    EXPECT_FALSE(again.Flag("hint.never"));
    // Compared as parsed JSON, so spacing and key order do not matter. Music is written too
    // although nobody changed it.
    EXPECT_EQ(json::parse(*store.Read("settings")),
              json::parse(R"({"sound":false,"music":true,"vibration":false,
                              "flags":{"hint.devour":true}})"));
    // The save record is a different file and is never touched.
    EXPECT_FALSE(store.Exists("save"));
}

TEST_F(PlayerSettingsTest, OddRecordsKeepWhatFitsAndFallBack) {
    struct Case {
        const char* what;
        const char* record;
        const char* backup;  // nullptr: no backup file
        bool sound, music;
        bool flag;
        bool logged;
    };
    // A bad field costs only itself: "sound":0 falls back to true while "music":false beside it is
    // kept, and nothing is logged. Only a record that is unreadable as a whole is logged and turns
    // to the backup. There sound is false as written, and music, which the backup lacks, is true
    // by default.
    const Case cases[] = {
        {"wrong types keep their defaults", R"({"sound":0,"music":false,"flags":{"a":"yes"}})",
         nullptr, true, false, false, false},
        {"unknown fields are ignored", R"({"sound":false,"volume":3,"flags":{"a":true}})", nullptr,
         false, true, true, false},
        {"flags not an object", R"({"music":false,"flags":[1]})", nullptr, true, false, false,
         false},
        {"not JSON, backup used", "{\"sound\":fal", R"({"sound":false,"flags":{"a":true}})", false,
         true, true, true},
        {"not an object, no backup", "[true]", nullptr, true, true, false, true},
        {"broken record and backup", "}", "{", true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vl::Log::Clear();
        // Without this, a row that has no backup would find the one written by an earlier row.
        std::filesystem::remove_all(store.folder());
        // Straight to the files: the store itself never keeps a broken backup.
        std::filesystem::create_directories(store.folder());
        if (c.record) WriteFile(store.PathOf("settings"), c.record);
        if (c.backup) WriteFile(store.BackupPathOf("settings"), c.backup);
        PlayerSettings& s = Reloaded();
        EXPECT_EQ(s.sound(), c.sound);
        EXPECT_EQ(s.music(), c.music);
        EXPECT_TRUE(s.vibration());
        EXPECT_EQ(s.Flag("a"), c.flag);
        EXPECT_EQ(vl::Log::Contains("settings:"), c.logged);
    }
}

}  // namespace
