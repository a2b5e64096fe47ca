/*
 * Converts colours to and from HTML hex text and computes the overlap of two rectangles.
 */
#include "platform/math_types.h"

#include <algorithm>
#include <cstdio>

namespace vl {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Color> Color::FromHtml(std::string_view s) {
    if (!s.empty() && s.front() == '#') s.remove_prefix(1);
    if (s.size() != 6 && s.size() != 8) return std::nullopt;
    // With six digits the loop stops before alpha, which stays 1.
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        int hi = HexDigit(s[2 * i]), lo = HexDigit(s[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color(ch[0], ch[1], ch[2], ch[3]);
}

std::string Color::ToHtml() const {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    char buf[16];
    // Tests the rounded byte, not the float: an alpha of 0.999 rounds to 255 and is left out.
    if (byte(a) == 255)
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(r), byte(g), byte(b));
    else
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    return buf;
}

Rect Rect::Intersect(const Rect& o) const {
    float l = std::max(left(), o.left()), r = std::min(right(), o.right());
    float b = std::max(bottom(), o.bottom()), t = std::min(top(), o.top());
    // Rectangles that only share an edge count as apart. The centre is then the middle of the gap:
    // spans 0 to 2 and 5 to 9 give 3.5.
    if (r <= l || t <= b) return Rect{{(l + r) / 2, (b + t) / 2}, {0, 0}};
    return Rect{{(l + r) / 2, (b + t) / 2}, {r - l, t - b}};
}

}  // namespace vl
