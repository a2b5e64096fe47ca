// The ad settings: the settings file and the six environment variables that
// override it. The first byte says which variables are set (bits 0-5, in the
// order of kVars) and whether there is no file at all (bit 6); the rest is
// split at NUL bytes: the file's text first, then the value of each variable
// that is set, in order.
//
// Load must never throw; what it gives must be usable as it stands (a load
// time range from 0 up, a finite video length from 0 up); a value that was
// taken must be the one written, and one that was refused must be logged and
// keep its default. Then the stand-in network is run with those settings: a
// video is loaded and shown for a few frames.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ad_settings.h"
#include "fuzz_support.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/reward_video_sdk.h"
#include "platform/simulated_reward_video_sdk.h"

namespace {

namespace fs = std::filesystem;
using Sim = vl::SimulatedRewardVideoSdk;

constexpr const char* kVars[] = {"VORLUNE_AD_APP_ID",      "VORLUNE_AD_REWARD_VIDEO_NORMAL_CODE",
                                 "VORLUNE_AD_SIM_LOAD_MS", "VORLUNE_AD_SIM_VIDEO_SECONDS",
                                 "VORLUNE_AD_SIM_FAILURE", "VORLUNE_AD_SIM_SEED"};
enum Var { kAppId, kCode, kLoadMs, kVideo, kFailure, kSeed, kVarCount };

struct Quiet : vl::RewardVideoLoadListener, vl::RewardVideoInteractListener {
    void OnError(int, const std::string&) override {}
    void OnRewardVideoAdLoad(const vl::RewardVideoAd&) override {}
    void OnRewardVideoAdCached() override {}
    void OnViewRenderFail(int, const std::string&) override {}
    void OnAdShow() override {}
    void OnAdVideoBarClick() override {}
    void OnAdClose() override {}
    void OnVideoComplete() override {}
    void OnVideoError(int, const std::string&) override {}
    void OnRewardVerify(bool) override {}
    void OnRewardVerify(bool, const vl::RewardVideoReward&) override {}
    void OnSkippedVideo() override {}
    void OnWaterfallRitFillFail(const std::string&) override {}
    void OnAdShowFailed(int, const std::string&) override {}
};

// A whole number in the text of a variable, read wider than the setting it
// goes to, so that a value cut down to fit would show; nullopt beyond 64 bits.
std::optional<std::uint64_t> Whole(std::string_view s) {
    if (s.empty()) return std::nullopt;
    std::uint64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto d = static_cast<std::uint64_t>(c - '0');
        if (v > (UINT64_MAX - d) / 10) return std::nullopt;
        v = v * 10 + d;
    }
    return v;
}

// Whether the loader refused KEY: a line that begins so (a refused value is
// quoted in its own line, and may look like any other).
bool Refused(const char* key) {
    const std::string head = std::string("AdSettings: ") + key + ": ";
    for (const vl::Log::Entry& e : vl::Log::Recent())
        if (e.error && e.text.rfind(head, 0) == 0) return true;
    return false;
}

// The file's value of simulated/KEY, when the file is an object with one.
const nlohmann::json* SimField(const nlohmann::json& file, const char* key) {
    if (!file.is_object() || !file.contains("simulated")) return nullptr;
    const nlohmann::json& sim = file["simulated"];
    if (!sim.is_object() || !sim.contains(key)) return nullptr;
    return &sim[key];
}

void CheckAgainstTheInput(const AdSettings& s, const nlohmann::json& file,
                          const std::vector<std::optional<std::string>>& env) {
    const Sim::Options defaults;
    const Sim::Options& o = s.simulated;

    // The load time range, from the variable or else from the file.
    if (env[kLoadMs] && !Refused(kVars[kLoadMs])) {
        std::string_view v = *env[kLoadMs];
        size_t dash = v.find('-');
        auto lo = Whole(v.substr(0, dash));
        auto hi = dash == std::string_view::npos ? lo : Whole(v.substr(dash + 1));
        fuzz::Check(lo && hi && *lo == static_cast<std::uint64_t>(o.loadMsMin) &&
                        *hi == static_cast<std::uint64_t>(o.loadMsMax),
                    "the load time taken from the environment is not the one given");
    } else if (const nlohmann::json* v = SimField(file, "loadMs")) {
        if (Refused("simulated/loadMs"))
            fuzz::Check(o.loadMsMin == defaults.loadMsMin && o.loadMsMax == defaults.loadMsMax,
                        "a refused load time did not keep its default");
        else
            fuzz::Check(v->is_array() && v->size() == 2 && (*v)[0] == o.loadMsMin &&
                            (*v)[1] == o.loadMsMax,
                        "the load time taken from the file is not the one written");
    }

    // The video's length.
    if (!env[kVideo] || Refused(kVars[kVideo])) {
        if (const nlohmann::json* v = SimField(file, "videoSeconds")) {
            if (Refused("simulated/videoSeconds")) {
                fuzz::Check(o.videoSeconds == defaults.videoSeconds,
                            "a refused video length did not keep its default");
            } else {
                fuzz::Check(v->is_number(), "a video length that is no number was taken");
                const double d = v->get<double>();
                fuzz::Check(std::abs(o.videoSeconds - d) <= 1e-6 * std::max(1.0, d),
                            "the video length taken from the file is not the one written");
            }
        }
    }

    // The seed.
    if (env[kSeed] && !Refused(kVars[kSeed])) {
        fuzz::Check(Whole(*env[kSeed]) == o.seed,
                    "the seed taken from the environment is not the one given");
    } else if (const nlohmann::json* v = SimField(file, "seed")) {
        if (Refused("simulated/seed"))
            fuzz::Check(o.seed == defaults.seed, "a refused seed did not keep its default");
        else
            fuzz::Check(*v == o.seed, "the seed taken from the file is not the one written");
    }

    // The ids.
    if (env[kAppId])
        fuzz::Check(s.appId == *env[kAppId], "the app id is not the environment's");
    if (env[kCode])
        fuzz::Check(s.rewardVideoNormalCode == *env[kCode],
                    "the ad unit is not the environment's");
}

// Loads and shows a video with these settings, as the game would. The load
// time is wall time on the network's thread, so it is made nothing here.
void Play(const AdSettings& s) {
    Sim::Options o = s.simulated;
    o.loadMsMin = o.loadMsMax = 0;
    if (o.failure != Sim::Failure::ClosedEarly) o.failure = Sim::Failure::None;
    vl::Engine engine;
    auto quiet = std::make_shared<Quiet>();
    Sim sdk(engine, o);
    sdk.Setup("fuzz", "fuzz", {});
    sdk.LoadRewardVideo(vl::RewardVideoSlot::Builder().SetCodeId("unit").Build(), quiet);
    fuzz::Check(sdk.WaitUntilIdle(), "the network did not go quiet after a load");
    sdk.ShowRewardVideo(quiet);
    for (float dt : {0.0f, 1.0f / 60, 0.5f, 30.0f}) engine.Step(dt);
    fuzz::Check(sdk.WaitUntilIdle(), "the network did not go quiet after a show");
    engine.Step(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const unsigned flags = data[0];
    std::vector<std::string> parts(1);
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == 0)
            parts.emplace_back();
        else
            parts.back().push_back(static_cast<char>(data[i]));
    }

    const fs::path root = fs::path(fuzz::Scratch()) / "res";
    static const bool made = fs::create_directories(root / "Qorin/Settings");
    (void)made;
    const fs::path file = root / "Qorin/Settings/ads.json";
    std::error_code ec;
    fs::remove(file, ec);
    if (!(flags & 0x40)) fuzz::WriteFile(file, parts[0]);
    vl::Resources::SetRoot(root.string());

    std::vector<std::optional<std::string>> env(kVarCount);
    size_t next = 1;
    for (int i = 0; i < kVarCount; ++i) {
        ::unsetenv(kVars[i]);
        if (!(flags & (1u << i))) continue;
        std::string v = next < parts.size() ? parts[next] : std::string();
        ++next;
        // An empty variable counts as not set.
        if (v.empty()) continue;
        ::setenv(kVars[i], v.c_str(), 1);
        env[i] = v;
    }

    fuzz::QuietLog();
    AdSettings s;
    try {
        s = AdSettings::Load();
    } catch (const std::exception& e) {
        fuzz::Broken(std::string("AdSettings::Load threw: ") + e.what());
    }
    const Sim::Options& o = s.simulated;
    fuzz::Check(o.loadMsMin >= 0 && o.loadMsMax >= o.loadMsMin, "an unusable load time range");
    fuzz::Check(std::isfinite(o.videoSeconds) && o.videoSeconds >= 0, "an unusable video length");
    fuzz::Check(Sim::Options::ParseFailure(Sim::Options::FailureName(o.failure)) == o.failure,
                "a failure mode the network does not know");

    nlohmann::json parsed;
    if (!(flags & 0x40)) {
        try {
            parsed = nlohmann::json::parse(parts[0]);
        } catch (const std::exception&) {
            // Not JSON: nothing in it can have been taken.
        }
    }
    CheckAgainstTheInput(s, parsed, env);

    Play(s);
    for (const char* v : kVars) ::unsetenv(v);
    return 0;
}
