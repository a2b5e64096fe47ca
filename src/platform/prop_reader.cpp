/*
 * Reads typed values out of a component's JSON properties. Each reader looks the key up first and
 * returns the fallback only when it is absent; a key that is present, even with null, must have
 * the right shape or a PropError is thrown. Values are not coerced between types: the text "5" is
 * not a number here.
 */
#include "platform/prop_reader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace vl {

namespace {
// The pointer leads into `props` and is good only while that object lives unchanged.
const nlohmann::json* Find(const nlohmann::json& props, const char* key) {
    auto it = props.find(key);
    return it == props.end() ? nullptr : &*it;
}
[[noreturn]] void Wrong(const char* key, const char* expected, const nlohmann::json& got) {
    throw PropError(key, std::string("expected ") + expected + ", got " + got.dump());
}
}  // namespace

// Collects the words for the message while comparing. With "left" and "right" allowed, "up" gives:
// expected one of left, right, got "up".
int PropReader::WordIndex(const nlohmann::json& props, const char* key,
                          const std::vector<std::string_view>& names) {
    const auto* v = Find(props, key);
    if (!v) return -1;
    std::string options;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (v->is_string() && v->get_ref<const std::string&>() == names[i]) return static_cast<int>(i);
        options += options.empty() ? "" : ", ";
        options += names[i];
    }
    throw PropError(key, "expected one of " + options + ", got " + v->dump());
}

float PropReader::Float(const nlohmann::json& props, const char* key, float fallback) {
    const auto* v = Find(props, key);
    if (!v) return fallback;
    if (!v->is_number()) Wrong(key, "a number", *v);
    return v->get<float>();
}

int PropReader::Int(const nlohmann::json& props, const char* key, int fallback) {
    const auto* v = Find(props, key);
    if (!v) return fallback;
    constexpr auto kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    bool fits = false;
    // Unsigned is asked first because the library counts unsigned values as integers too, and a
    // huge one would not fit the signed read. 3000000000 lands here, exceeds 2147483647 and is
    // refused.
    if (v->is_number_unsigned())
        fits = v->get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax);
    else if (v->is_number_integer())
        fits = v->get<std::int64_t>() >= kMin && v->get<std::int64_t>() <= kMax;
    else if (v->is_number_float())
        // 1e20 is whole too, and converting it to int would be undefined.
        fits = v->get<double>() == std::floor(v->get<double>()) && v->get<double>() >= kMin &&
               v->get<double>() <= kMax;
    // A double holds every 32-bit int exactly, so one conversion serves all three cases. 2.0 gives
    // 2, while 2.5 has already failed the floor test.
    if (fits) return static_cast<int>(v->get<double>());
    Wrong(key, "a whole number in the range of int", *v);
}

bool PropReader::Bool(const nlohmann::json& props, const char* key, bool fallback) {
    const auto* v = Find(props, key);
    if (!v) return fallback;
    if (!v->is_boolean()) Wrong(key, "true or false", *v);
    return v->get<bool>();
}

std::string PropReader::String(const nlohmann::json& props, const char* key, std::string fallback) {
    const auto* v = Find(props, key);
    if (!v) return fallback;
    if (!v->is_string()) Wrong(key, "a string", *v);
    return v->get<std::string>();
}

Color PropReader::ColorOf(const nlohmann::json& props, const char* key, Color fallback) {
    const auto* v = Find(props, key);
    if (!v) return fallback;
    // A string that is no colour falls through to the same error as a value of another type.
    if (v->is_string())
        if (auto c = Color::FromHtml(v->get_ref<const std::string&>())) return *c;
    Wrong(key, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"", *v);
}

Vec2 PropReader::Vec2Of(const nlohmann::json& props, const char* key, Vec2 fallback) {
    const auto* v = Find(props, key);
    if (!v) return fallback;
    // One number fills both parts: 3 gives {3, 3}.
    if (v->is_number()) return {v->get<float>(), v->get<float>()};
    if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number())
        return {(*v)[0].get<float>(), (*v)[1].get<float>()};
    Wrong(key, "[x, y] or a number", *v);
}

}  // namespace vl
