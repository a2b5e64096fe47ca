#include "ads/ad_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/resources.h"
#include "support/temp_dir.h"

namespace {

using Sim = vl::SimulatedRewardVideoSdk;

constexpr const char* kVars[] = {"VORLUNE_AD_APP_ID",      "VORLUNE_AD_REWARD_VIDEO_NORMAL_CODE",
                                 "VORLUNE_AD_SIM_LOAD_MS", "VORLUNE_AD_SIM_VIDEO_SECONDS",
                                 "VORLUNE_AD_SIM_FAILURE", "VORLUNE_AD_SIM_SEED"};

struct AdsSettings : ::testing::Test {
    TempDir dir;
    AdsSettings() {
        vl::Log::SetEcho(false);
        vl::Log::Clear();
        for (const char* v : kVars) unsetenv(v);
        vl::Resources::SetRoot(VORLUNE_SOURCE_RES_DIR);
    }
    ~AdsSettings() override {
        for (const char* v : kVars) unsetenv(v);
        vl::Resources::SetRoot(VORLUNE_SOURCE_RES_DIR);
    }
    // A resource root of its own with this settings file.
    void UseFile(const std::string& text) {
        std::filesystem::create_directories(dir / "Qorin/Settings");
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
    EXPECT_EQ(s.appId, file["APP_ID"]);
    EXPECT_EQ(s.rewardVideoNormalCode, file["REWARD_VIDEO_NORMAL_CODE"]);
    EXPECT_EQ(s.simulated.failure, Sim::Failure::None);
    EXPECT_LE(s.simulated.loadMsMin, s.simulated.loadMsMax);
    EXPECT_GT(s.simulated.videoSeconds, 0);
    EXPECT_EQ(vl::Log::Count("AdSettings"), 0);
}

TEST_F(AdsSettings, TheEnvironmentOverridesTheFile) {
    setenv("VORLUNE_AD_APP_ID", "env-app", 1);
    setenv("VORLUNE_AD_REWARD_VIDEO_NORMAL_CODE", "env-unit", 1);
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
    const Sim::Options defaults;
    struct Case {
        const char* var;
        const char* value;
    };
    for (Case c : {Case{"VORLUNE_AD_SIM_LOAD_MS", "9-3"}, Case{"VORLUNE_AD_SIM_LOAD_MS", "soon"},
                   Case{"VORLUNE_AD_SIM_VIDEO_SECONDS", "-1"},
                   Case{"VORLUNE_AD_SIM_FAILURE", "sometimes"}, Case{"VORLUNE_AD_SIM_SEED", "x"}}) {
        SCOPED_TRACE(std::string(c.var) + "=" + c.value);
        UseFile(R"({"APP_ID": "a", "REWARD_VIDEO_NORMAL_CODE": "u"})");
        vl::Log::Clear();
        setenv(c.var, c.value, 1);
        AdSettings s = AdSettings::Load();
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
    EXPECT_EQ(vl::Log::Count("AdSettings"), 3);
}

TEST_F(AdsSettings, WithoutAFileTheIdsAreEmpty) {
    vl::Resources::SetRoot(dir.path());
    AdSettings s = AdSettings::Load();
    EXPECT_EQ(s.appId, "");
    EXPECT_EQ(s.rewardVideoNormalCode, "");
    EXPECT_TRUE(vl::Log::Contains("no settings file"));
}
