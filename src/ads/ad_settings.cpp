/*
 * Builds the ad settings in two passes over one object: the JSON resource goes first and the
 * environment variables second, so a variable wins over the file. Numbers, ranges and failure
 * modes are checked before they are stored; a refused one is logged and its field stays as it was.
 * The small parsers return an empty result or false instead of throwing, which lets one bad number
 * pass without stopping the entries after it.
 */
#include "ads/ad_settings.h"

#include <charconv>
#include <cstdlib>
#include <cstdint>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <type_traits>

#include "platform/float_chars.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace {

using Failure = vl::SimulatedSdkOptions::Failure;

// Only logs: the value is kept because the caller skips the assignment. For a refused variable,
// that is whatever the file pass left in the field.
void Bad(const std::string& where, const std::string& why) {
    vl::Log::Error("AdSettings: " + where + ": " + why + "; keeping the default");
}

// An empty variable counts as unset, so it cannot blank out an id that the file supplied.
const char* Env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

template <class T>
std::optional<T> ParseNumber(std::string_view s) {
    T v{};
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>)
        r = vl::FloatChars::Parse(s.data(), s.data() + s.size(), v);
    else
        r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be consumed: "12ms" yields 12 but stops at the "m", so it is refused. An
    // integer too large for T is refused through the error code.
    if (r.ec != std::errc{} || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// A whole number of milliseconds from 0 to the largest int. get<int> alone
// would cut a larger one down to its low bits (4294967296 to 0).
std::optional<int> Millis(const nlohmann::json& v) {
    // The parser stores non-negative integers as unsigned and negative ones as signed. Testing
    // unsigned first keeps values beyond the int64 range from wrapping; 300.0 is a floating-point
    // number and matches neither branch.
    if (v.is_number_unsigned()) {
        const auto n = v.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(n);
    } else if (v.is_number_integer()) {
        const auto n = v.get<std::int64_t>();
        if (n >= 0 && n <= std::numeric_limits<int>::max()) return static_cast<int>(n);
    }
    return std::nullopt;
}

// A NaN fails both comparisons, so it is refused too.
bool FitsVideo(double secs) { return secs >= 0 && secs <= AdSettings::MAX_VIDEO_SECONDS; }

std::string VideoRange() {
    return " from 0 to " + std::to_string(static_cast<int>(AdSettings::MAX_VIDEO_SECONDS));
}

// "300-1200" or "5": digits only, so that a sign ("0--0", "-0") is refused
// like any other stray character.
bool ParseRange(std::string_view s, int& lo, int& hi) {
    size_t dash = s.find('-');
    if (dash == 0 || (dash != std::string_view::npos && s.find('-', dash + 1) != std::string_view::npos))
        return false;
    // "300-1200" splits at index 3 into 300 and 1200. "5" has no dash, so substr takes the whole
    // text and both ends become 5.
    auto a = ParseNumber<int>(s.substr(0, dash));
    auto b = dash == std::string_view::npos ? a : ParseNumber<int>(s.substr(dash + 1));
    // A blank end, as in "300-", parses to nothing, and a reversed pair such as "1200-300" fails
    // the last test. The outputs are written only once everything has passed.
    if (!a || !b || *a < 0 || *b < *a) return false;
    lo = *a;
    hi = *b;
    return true;
}

void ReadFile(AdSettings& s) {
    std::optional<std::string> text = vl::Resources::ReadText(AdSettings::RES_PATH);
    if (!text) {
        vl::Log::Error(std::string("AdSettings: no settings file ") + AdSettings::RES_PATH +
                       " under " + vl::Resources::Root());
        return;
    }
    nlohmann::json j;
    try {
        // Malformed text throws here. Returning from the handler leaves the settings untouched,
        // and Load still goes on to the environment.
        j = nlohmann::json::parse(*text);
    } catch (const std::exception& e) {
        Bad(AdSettings::RES_PATH, e.what());
        return;
    }
    if (!j.is_object()) {
        Bad(AdSettings::RES_PATH, "not a JSON object");
        return;
    }
    // A missing key is silent; only a value of the wrong type is logged.
    auto str = [&](const char* key, std::string& out) {
        if (!j.contains(key)) return;
        if (j[key].is_string())
            out = j[key].get<std::string>();
        else
            Bad(key, "not a string");
    };
    str("APP_ID", s.appId);
    str("REWARD_VIDEO_NORMAL_CODE", s.rewardVideoNormalCode);

    if (!j.contains("simulated")) return;
    const nlohmann::json& sim = j["simulated"];
    if (!sim.is_object()) {
        Bad("simulated", "not an object");
        return;
    }
    auto& o = s.simulated;
    if (sim.contains("loadMs")) {
        const auto& v = sim["loadMs"];
        std::optional<int> lo, hi;
        if (v.is_array() && v.size() == 2) {
            lo = Millis(v[0]);
            hi = Millis(v[1]);
        }
        // Both ends must be good before either is stored, so a new minimum is never paired with an
        // old maximum: [300, -1] changes nothing.
        if (lo && hi && *lo <= *hi) {
            o.loadMsMin = *lo;
            o.loadMsMax = *hi;
        } else {
            Bad("simulated/loadMs", "expected [min, max] in milliseconds");
        }
    }
    if (sim.contains("videoSeconds")) {
        const auto& v = sim["videoSeconds"];
        // The range is checked on the double, before narrowing: 3600.00001 is refused, though as a
        // float it would round to 3600.
        if (v.is_number() && FitsVideo(v.get<double>()))
            o.videoSeconds = static_cast<float>(v.get<double>());
        else
            Bad("simulated/videoSeconds", "expected a number of seconds" + VideoRange());
    }
    if (sim.contains("failure")) {
        const auto& v = sim["failure"];
        auto f = v.is_string() ? vl::SimulatedSdkOptions::ParseFailure(v.get<std::string>())
                               : std::nullopt;
        if (f)
            o.failure = *f;
        else
            Bad("simulated/failure", "expected none, no_fill, show_failed or closed_early");
    }
    if (sim.contains("seed")) {
        const auto& v = sim["seed"];
        // A negative seed is refused because converting -1 to an unsigned type would wrap it to a
        // huge value.
        if (v.is_number_unsigned() || (v.is_number_integer() && v.get<long long>() >= 0))
            o.seed = v.get<std::uint64_t>();
        else
            Bad("simulated/seed", "expected a whole number");
    }
}

void ReadEnvironment(AdSettings& s) {
    if (const char* v = Env("VORLUNE_AD_APP_ID")) s.appId = v;
    if (const char* v = Env("VORLUNE_AD_REWARD_VIDEO_NORMAL_CODE")) s.rewardVideoNormalCode = v;
    auto& o = s.simulated;
    if (const char* v = Env("VORLUNE_AD_SIM_LOAD_MS")) {
        int lo = 0, hi = 0;
        if (ParseRange(v, lo, hi)) {
            o.loadMsMin = lo;
            o.loadMsMax = hi;
        } else {
            Bad("VORLUNE_AD_SIM_LOAD_MS",
                std::string("\"") + v + "\" is not \"min-max\" or \"ms\"");
        }
    }
    if (const char* v = Env("VORLUNE_AD_SIM_VIDEO_SECONDS")) {
        auto secs = ParseNumber<float>(v);
        if (secs && FitsVideo(*secs))
            o.videoSeconds = *secs;
        else
            Bad("VORLUNE_AD_SIM_VIDEO_SECONDS",
                std::string("\"") + v + "\" is not a number of seconds" + VideoRange());
    }
    if (const char* v = Env("VORLUNE_AD_SIM_FAILURE")) {
        if (auto f = vl::SimulatedSdkOptions::ParseFailure(v))
            o.failure = *f;
        else
            Bad("VORLUNE_AD_SIM_FAILURE", std::string("\"") + v + "\" is not a failure mode");
    }
    if (const char* v = Env("VORLUNE_AD_SIM_SEED")) {
        if (auto seed = ParseNumber<std::uint64_t>(v))
            o.seed = *seed;
        else
            Bad("VORLUNE_AD_SIM_SEED", std::string("\"") + v + "\" is not a whole number");
    }
}

}  // namespace

AdSettings AdSettings::Load() {
    AdSettings s;
    ReadFile(s);
    ReadEnvironment(s);
    return s;
}
