/*
 * Parses number lists from the configuration tables and runs delayed calls on the engine's timer.
 * Both list functions go through Split and ParseNumber, which throw std::invalid_argument on the
 * first bad piece, so a caller gets a full list or none. The waiting functions all end in Wait;
 * those with an owner use the owner's engine and tie the timer to that node.
 */
#include "shell/some_utils.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/float_chars.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/tween.h"

namespace {

// The cast to unsigned char is required: std::isspace is undefined for negative char values, which
// bytes of non-ASCII text can be.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Quotes both the piece and the whole text, as in: SpliteCfg: "x" is not a number (in "1|x").
[[noreturn]] void Fail(const char* fn, std::string_view piece, std::string_view text,
                       const char* why) {
    throw std::invalid_argument(std::string(fn) + ": \"" + std::string(piece) + "\" " + why +
                                " (in \"" + std::string(text) + "\")");
}

// Splits at every "|" and parses each piece with `parse`.
template <class T, class Parse>
std::vector<T> Split(std::string_view text, Parse parse) {
    // There is one piece more than there are bars, so "1|2|" yields a third, empty piece, which
    // ParseNumber rejects.
    std::vector<T> out;
    size_t begin = 0;
    for (;;) {
        size_t bar = text.find('|', begin);
        std::string_view piece =
            text.substr(begin, bar == std::string_view::npos ? text.npos : bar - begin);
        out.push_back(parse(piece));
        if (bar == std::string_view::npos) break;
        begin = bar + 1;
    }
    return out;
}

// from_chars takes a minus but no plus; a plus is allowed in the tables.
std::string_view DropPlus(std::string_view s) {
    // The plus stays when another sign follows; otherwise "+-5" would pass as -5.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}

template <class T>
T ParseNumber(const char* fn, std::string_view piece, std::string_view text) {
    std::string_view s = DropPlus(Trim(piece));
    // Only plain decimals: no "inf", "nan" or hexadecimal.
    std::string_view digits = !s.empty() && s.front() == '-' ? s.substr(1) : s;
    // Tests the first character after an optional minus, because floating-point parsers in the
    // from_chars style also accept "inf" and "nan".
    if (digits.empty() ||
        !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.'))
        Fail(fn, piece, text, "is not a number");
    T value{};
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>)
        r = vl::FloatChars::Parse(s.data(), s.data() + s.size(), value);
    else
        r = std::from_chars(s.data(), s.data() + s.size(), value, 10);
    if (r.ec == std::errc::result_out_of_range) Fail(fn, piece, text, "is out of range");
    // Parsing stops at the first character that does not fit, so the end is checked too: "12a"
    // fails, and so does "1.5" for an int.
    if (r.ec != std::errc{} || r.ptr != s.data() + s.size())
        Fail(fn, piece, text, "is not a number");
    return value;
}

// With no engine the call is logged and never runs, so a caller that must not lose it checks
// engine() first, as SaveData::SaveSoon does.
vl::Tween Wait(vl::Engine* engine, float time, std::function<void()> call, bool ignoreTimeScale,
               const char* who) {
    if (!engine) {
        vl::Log::Error(std::string(who) + ": the game's scene is not built yet; the call is dropped");
        return {};
    }
    // The timer logs what the call throws under the caller's name.
    return vl::Tween::Timer(*engine, time, who).SetIgnoreTimeScale(ignoreTimeScale).OnComplete(std::move(call));
}

void OwnedWait(const vl::Node* owner, float time, std::function<void()> call, bool ignoreTimeScale,
               const char* who) {
    if (!owner) {
        vl::Log::Error(std::string(who) + ": no owner given; the call is dropped");
        return;
    }
    // The owner's engine: an owner outside any scene has nothing to wait in.
    Wait(owner->engine(), time, std::move(call), ignoreTimeScale, who).SetOwner(owner);
}

}  // namespace

std::vector<int> SomeUtils::SpliteCfg(std::string_view str) {
    return Split<int>(
        str, [str](std::string_view piece) { return ParseNumber<int>("SpliteCfg", piece, str); });
}

std::vector<double> SomeUtils::SpliteCfgToDb(std::string_view str) {
    return Split<double>(str, [str](std::string_view piece) {
        return ParseNumber<double>("SpliteCfgToDb", piece, str);
    });
}

// No node is tied to this timer, so the call must check for itself that what it uses still exists.
void SomeUtils::WaitTimeCall(float time, std::function<void()> call, bool ingoreTimeScale) {
    Wait(SomeUtils::engine(), time, std::move(call), ingoreTimeScale, "WaitTimeCall");
}

void SomeUtils::WaitOneFrame(SomeCallBack call) {
    Wait(SomeUtils::engine(), ONE_FRAME_WAIT, std::move(call), false, "WaitOneFrame");
}

void SomeUtils::WaitTimeCall(const vl::Node* owner, float time, std::function<void()> call,
                             bool ingoreTimeScale) {
    OwnedWait(owner, time, std::move(call), ingoreTimeScale, "WaitTimeCall");
}

void SomeUtils::WaitOneFrame(const vl::Node* owner, SomeCallBack call) {
    OwnedWait(owner, ONE_FRAME_WAIT, std::move(call), false, "WaitOneFrame");
}

// Grows the node to 1.2 and, once that tween completes, shrinks it to 1.0, each over SCALE_TIME.
// The end scale is 1.0 whatever the node had before.
void SomeUtils::BtnClkEff(vl::Node* tf) {
    if (!tf) return;
    // A tween's callback runs only while its target exists.
    vl::Tween::Scale(tf, 1.2f, SCALE_TIME).OnComplete([tf] { vl::Tween::Scale(tf, 1.0f, SCALE_TIME); });
}
