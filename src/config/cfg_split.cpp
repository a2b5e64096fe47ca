/*
 * Turns a "|"-separated list into numbers in three steps: the text is cut at each bar, every piece
 * is trimmed and loses a leading plus, and std::from_chars must then use up all that remains. The
 * pieces are views into the caller's text, so no characters are copied unless an error message is
 * built. One bad piece throws, and the numbers read before it are dropped.
 */
#include "config/cfg_split.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// The result is never empty: a text without a bar, even an empty one, gives one piece.
std::vector<std::string_view> Pieces(std::string_view text) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        size_t bar = text.find('|', start);
        out.push_back(text.substr(
            start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) return out;
        start = bar + 1;
    }
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

[[noreturn]] void Bad(std::string_view piece, const char* what) {
    throw std::invalid_argument("\"" + std::string(piece) + "\" is not " + what);
}

// from_chars takes a leading '-' but not '+'.
std::string_view DropPlus(std::string_view s) {
    // "+5" becomes "5", but "+-5" and a lone "+" keep the plus so that from_chars refuses them.
    if (!s.empty() && s.front() == '+' && s.size() > 1 && s[1] != '-') s.remove_prefix(1);
    return s;
}

}  // namespace

std::vector<int> CfgSplit::Ints(std::string_view text) {
    std::vector<int> out;
    for (std::string_view raw : Pieces(text)) {
        std::string_view s = DropPlus(Trim(raw));
        int v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // from_chars succeeds on a valid prefix: for "3x" or "1.5" it reads 3 or 1 and stops
        // early, which only the comparison of end catches.
        if (s.empty() || ec != std::errc() || end != s.data() + s.size())
            Bad(raw, "a 32-bit integer");
        out.push_back(v);
    }
    return out;
}

std::vector<double> CfgSplit::Doubles(std::string_view text) {
    std::vector<double> out;
    for (std::string_view raw : Pieces(text)) {
        std::string_view s = DropPlus(Trim(raw));
        double v = 0;
        auto [end, ec] =
            std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
        // from_chars also accepts "inf" and "nan", so isfinite has to turn them away.
        if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
            Bad(raw, "a decimal number");
        out.push_back(v);
    }
    return out;
}
