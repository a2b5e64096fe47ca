/*
 * Checks how AdSettings::Load combines three sources: environment variables win over the settings
 * file, and built-in defaults fill the rest. A value that does not fit is refused on its own, with
 * a log line naming it, while the other values still apply. The environment and the resource root
 * are shared by the whole process, so the fixture resets both before and after a test, and a test
 * has to set them before it calls Load.
 */
#include "ads/ad_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/resources.h"
#include "platform/simulated_reward_video_sdk.h"
#include "support/temp_dir.h"

namespace {

using Sim = vl::SimulatedRewardVideoSdk;

// The variables the fixture clears. One that Load reads but this list lacks could leak in from the
// developer's shell or from an earlier test.
constexpr const char* kVars[] = {"VORLUNE_AD_APP_ID",      "VORLUNE_AD_REWARD_VIDEO_NORMAL_CODE",
                                 "VORLUNE_AD_SIM_LOAD_MS", "VORLUNE_AD_SIM_VIDEO_SECONDS",
                                 "VORLUNE_AD_SIM_FAILURE", "VORLUNE_AD_SIM_SEED"};

struct AdsSettings : ::testing::Test {
    TempDir dir;
    // Starts from the shipped resources, an empty log and none of the listed variables, so the log
    // counts below cover only the test's own loads.
    AdsSettings() {
        vl::Log::SetEcho(false);
        vl::Log::Clear();
        for (const char* v : kVars) unsetenv(v);
        vl::Resources::SetRoot(VORLUNE_SOURCE_RES_DIR);
    }
    // The root may still point at this test's own folder, so it goes back to the shipped resources
    // for whatever runs next.
    ~AdsSettings() override {
        for (const char* v : kVars) unsetenv(v);
        vl::Resources::SetRoot(VORLUNE_SOURCE_RES_DIR);
    }
    // A resource root of its own with this settings file.
    void UseFile(const std::string& text) {
        std::filesystem::create_directories(dir / "Qorin/Settings");
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before Load reads it. A second call replaces the earlier text.
        std::ofstream(dir / "Qorin/Settings/ads.json") << text;
        vl::Resources::SetRoot(dir.path());
    }
};

}  // namespace

TEST_F(AdsSettings, TheShippedFileGivesTheIdsAndAPlainSimulatedNetwork) {
    nlohmann::json file = nlohmann::json::parse(*vl::Resources::ReadText(AdSettings::RES_PATH));
    AdSettings s = AdSettings::Load();
    EXPECT_FALSE(s.appId.empty());
    EXPECT_FALSE(s.rewardVideoNormalCode.empty());
    // Compared with the file itself rather than with literals, so the shipped ids can change
    // without touching the test.
    EXPECT_EQ(s.appId, file["APP_ID"]);
    EXPECT_EQ(s.rewardVideoNormalCode, file["REWARD_VIDEO_NORMAL_CODE"]);
    EXPECT_EQ(s.simulated.failure, Sim::Failure::None);
    EXPECT_LE(s.simulated.loadMsMin, s.simulated.loadMsMax);
    EXPECT_GT(s.simulated.videoSeconds, 0);
    // No line from AdSettings means that none of the shipped values was refused.
    EXPECT_EQ(vl::Log::Count("AdSettings"), 0);
}

TEST_F(AdsSettings, TheEnvironmentOverridesTheFile) {
    setenv("VORLUNE_AD_APP_ID", "env-app", 1);
    setenv("VORLUNE_AD_REWARD_VIDEO_NORMAL_CODE", "env-unit", 1);
    // A range is written as min-max, so "3-9" gives 3 and 9; the single "7" further down sets both
    // ends to 7.
    setenv("VORLUNE_AD_SIM_LOAD_MS", "3-9", 1);
    setenv("VORLUNE_AD_SIM_VIDEO_SECONDS", "0.5", 1);
    setenv("VORLUNE_AD_SIM_FAILURE", "closed_early", 1);
    setenv("VORLUNE_AD_SIM_SEED", "42", 1);
    AdSettings s = AdSettings::Load();
    EXPECT_EQ(s.appId, "env-app");
    EXPECT_EQ(s.rewardVideoNormalCode, "env-unit");
    EXPECT_EQ(s.simulated.loadMsMin, 3);
    EXPECT_EQ(s.simulated.loadMsMax, 9);
    EXPECT_FLOAT_EQ(s.simulated.videoSeconds, 0.5f);
    EXPECT_EQ(s.simulated.failure, Sim::Failure::ClosedEarly);
    EXPECT_EQ(s.simulated.seed, 42u);

    setenv("VORLUNE_AD_SIM_LOAD_MS", "7", 1);
    s = AdSettings::Load();
    EXPECT_EQ(s.simulated.loadMsMin, 7);
    EXPECT_EQ(s.simulated.loadMsMax, 7);
}

TEST_F(AdsSettings, ValuesThatDoNotFitKeepTheirDefaultAndAreLogged) {
    // Taken from a fresh Options, so the expectations follow the built-in defaults if those
    // change.
    const Sim::Options defaults;
    struct Case {
        const char* var;
        const char* value;
    };
    // "9-3" is a range the wrong way round. "0--0" and "-0" would come to zero if read as signed
    // numbers, so they show that the sign itself is refused.
    for (Case c : {Case{"VORLUNE_AD_SIM_LOAD_MS", "9-3"}, Case{"VORLUNE_AD_SIM_LOAD_MS", "soon"},
                   Case{"VORLUNE_AD_SIM_LOAD_MS", "0--0"}, Case{"VORLUNE_AD_SIM_LOAD_MS", "-0"},
                   Case{"VORLUNE_AD_SIM_VIDEO_SECONDS", "-1"},
                   Case{"VORLUNE_AD_SIM_FAILURE", "sometimes"}, Case{"VORLUNE_AD_SIM_SEED", "x"}}) {
        SCOPED_TRACE(std::string(c.var) + "=" + c.value);
        // This file has no "simulated" object, so once the variable is refused only the built-in
        // defaults are left.
        UseFile(R"({"APP_ID": "a", "REWARD_VIDEO_NORMAL_CODE": "u"})");
        vl::Log::Clear();
        setenv(c.var, c.value, 1);
        AdSettings s = AdSettings::Load();
        // Cleared before the next pass, which sets a different variable and would otherwise see
        // two bad values.
        unsetenv(c.var);
        EXPECT_EQ(s.simulated.loadMsMin, defaults.loadMsMin);
        EXPECT_EQ(s.simulated.loadMsMax, defaults.loadMsMax);
        EXPECT_EQ(s.simulated.videoSeconds, defaults.videoSeconds);
        EXPECT_EQ(s.simulated.failure, defaults.failure);
        EXPECT_EQ(s.simulated.seed, defaults.seed);
        EXPECT_EQ(vl::Log::Count(c.var), 1);
    }

    UseFile(R"({"APP_ID": 7, "REWARD_VIDEO_NORMAL_CODE": "u",
                "simulated": {"loadMs": [5], "videoSeconds": "long", "failure": "no_fill"}})");
    vl::Log::Clear();
    AdSettings s = AdSettings::Load();
    EXPECT_EQ(s.appId, "");
    EXPECT_EQ(s.rewardVideoNormalCode, "u");
    EXPECT_EQ(s.simulated.loadMsMin, defaults.loadMsMin);
    EXPECT_EQ(s.simulated.videoSeconds, defaults.videoSeconds);
    EXPECT_EQ(s.simulated.failure, Sim::Failure::NoFill);
    // One line for each bad value: the numeric APP_ID, the loadMs list with a single entry and the
    // videoSeconds text. The valid failure beside them is still taken.
    EXPECT_EQ(vl::Log::Count("AdSettings"), 3);
}

TEST_F(AdsSettings, NumbersBeyondWhatTheNetworkCanUseAreRefused) {
    // Whole numbers past int were cut to their low bits ([0, 4294967296]
    // gave [0, 0]); a video of 2e10 s or of "inf" was taken, and the
    // countdown then turned it into an int it does not fit.
    const Sim::Options defaults;
    // A case is bad either in the file, with `var` and `value` null, or in the variable, with "{}"
    // as the file's object.
    struct Case {
        const char* simulated;  // the file's "simulated" object
        const char* var;        // or a variable (then the file is plain)
        const char* value;
        const char* refused;
    };
    // Cut to 32 bits, 4294967297 becomes 1, 18446744073709551615 becomes -1 and -4294967296
    // becomes 0, so several of these pairs would pass as ordinary ranges. 2147483648 is one past
    // the largest int, and 3600.5 is just over the longest video. "nan" needs its own case because
    // every ordering comparison with it is false, so a plain "too small or too large" test lets it
    // through.
    for (Case c : {
             Case{R"({"loadMs": [0, 4294967296]})", nullptr, nullptr, "simulated/loadMs"},
             Case{R"({"loadMs": [4294967297, 4294967297]})", nullptr, nullptr, "simulated/loadMs"},
             Case{R"({"loadMs": [0, 2147483648]})", nullptr, nullptr, "simulated/loadMs"},
             Case{R"({"loadMs": [18446744073709551615, 18446744073709551615]})", nullptr, nullptr,
                  "simulated/loadMs"},
             Case{R"({"loadMs": [-4294967296, 5]})", nullptr, nullptr, "simulated/loadMs"},
             Case{R"({"videoSeconds": 2e10})", nullptr, nullptr, "simulated/videoSeconds"},
             Case{R"({"videoSeconds": 3600.5})", nullptr, nullptr, "simulated/videoSeconds"},
             Case{R"({"videoSeconds": 1e300})", nullptr, nullptr, "simulated/videoSeconds"},
             Case{"{}", "VORLUNE_AD_SIM_VIDEO_SECONDS", "21474836492.", "VORLUNE_AD_SIM_VIDEO_SECONDS"},
             Case{"{}", "VORLUNE_AD_SIM_VIDEO_SECONDS", "inf", "VORLUNE_AD_SIM_VIDEO_SECONDS"},
             Case{"{}", "VORLUNE_AD_SIM_VIDEO_SECONDS", "nan", "VORLUNE_AD_SIM_VIDEO_SECONDS"},
             Case{"{}", "VORLUNE_AD_SIM_LOAD_MS", "0-2147483648", "VORLUNE_AD_SIM_LOAD_MS"},
         }) {
        // The null checks matter: building a std::string from a null pointer is undefined
        // behaviour.
        SCOPED_TRACE(std::string(c.simulated) + " " + (c.var ? c.var : "") + "=" +
                     (c.value ? c.value : ""));
        UseFile(std::string(R"({"APP_ID": "a", "REWARD_VIDEO_NORMAL_CODE": "u", "simulated": )") +
                c.simulated + "}");
        vl::Log::Clear();
        if (c.var) setenv(c.var, c.value, 1);
        AdSettings s = AdSettings::Load();
        if (c.var) unsetenv(c.var);
        EXPECT_EQ(s.simulated.loadMsMin, defaults.loadMsMin);
        EXPECT_EQ(s.simulated.loadMsMax, defaults.loadMsMax);
        EXPECT_EQ(s.simulated.videoSeconds, defaults.videoSeconds);
        // The whole prefix is counted, so the line has to name the exact setting or variable that
        // was refused, and only once.
        EXPECT_EQ(vl::Log::Count(std::string("AdSettings: ") + c.refused + ": "), 1);
    }

    // The largest values that fit are taken as they are.
    UseFile(R"({"APP_ID": "a", "REWARD_VIDEO_NORMAL_CODE": "u",
                "simulated": {"loadMs": [2147483647, 2147483647], "videoSeconds": 3600}})");
    vl::Log::Clear();
    AdSettings s = AdSettings::Load();
    EXPECT_EQ(s.simulated.loadMsMin, 2147483647);
    EXPECT_EQ(s.simulated.loadMsMax, 2147483647);
    // The upper limit is inclusive: 3600 is accepted, while 3600.5 above is refused.
    EXPECT_EQ(s.simulated.videoSeconds, AdSettings::MAX_VIDEO_SECONDS);
    EXPECT_EQ(vl::Log::Count("AdSettings"), 0);
}

TEST_F(AdsSettings, WithoutAFileTheIdsAreEmpty) {
    // The temporary folder holds no settings file, because UseFile was not called. Load still
    // returns, with empty ids and a log line in place of an error.
    vl::Resources::SetRoot(dir.path());
    AdSettings s = AdSettings::Load();
    EXPECT_EQ(s.appId, "");
    EXPECT_EQ(s.rewardVideoNormalCode, "");
    EXPECT_TRUE(vl::Log::Contains("no settings file"));
}
