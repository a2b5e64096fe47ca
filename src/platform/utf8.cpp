/*
 * Converts between UTF-8 bytes and code points, with no state kept between calls. Decoding walks
 * forward from lead bytes and removal walks backward, both recognising continuation bytes by their
 * top bits 10.
 */
#include "platform/utf8.h"

namespace vl {

std::u32string DecodeUtf8(std::string_view s) {
    constexpr char32_t kBad = 0xFFFD;
    std::u32string out;
    // Each pass consumes at least one byte and appends one code point, so the byte count is an
    // upper bound.
    out.reserve(s.size());
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        auto b0 = static_cast<unsigned char>(s[i]);
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        int len;
        char32_t cp;
        // The smallest value that needs this length: C0 80 decodes to 0, below 0x80, and is
        // rejected as overlong.
        char32_t min;
        if ((b0 & 0xE0) == 0xC0) {
            len = 2, cp = b0 & 0x1F, min = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            len = 3, cp = b0 & 0x0F, min = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            len = 4, cp = b0 & 0x07, min = 0x10000;
        } else {
            out.push_back(kBad);  // stray continuation byte or 0xF8..0xFF
            ++i;
            continue;
        }
        // Take as many continuation bytes as are there; a short sequence is
        // one bad character and the byte that cut it short starts afresh.
        int got = 1;
        while (got < len && i + got < n &&
               (static_cast<unsigned char>(s[i + got]) & 0xC0) == 0x80) {
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + got]) & 0x3F);
            ++got;
        }
        // Skips only the bytes accepted, so E2 82 41 gives one U+FFFD and then a normal 'A'.
        i += got;
        if (got < len || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            out.push_back(kBad);
        else
            out.push_back(cp);
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        // Example: 0x1F600 becomes F0 9F 98 80.
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

void DropLastUtf8Char(std::string& s) {
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
    // Removes the lead or ASCII byte. The loop may already have emptied a string of continuation
    // bytes alone, and pop_back on an empty string is undefined.
    if (!s.empty()) s.pop_back();
}

}  // namespace vl
