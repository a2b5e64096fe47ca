/*
 * Converts floating-point numbers to and from text with the result types of <charconv>. Parse and
 * Format are the standard calls where the library has them and otherwise forward to the Portable
 * versions. Both Portable parsers share ParseWith and pass in strtod or strtof, so a float is
 * rounded once, straight from the text.
 */
#include "platform/float_chars.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <version>

namespace vl {

namespace {

// What strtod takes and from_chars does not: leading space, '+'.
bool StrtodOnly(const char* first, const char* last) {
    // The empty test comes first so that *first can be read. The cast is needed because isspace is
    // undefined for negative char values.
    return first == last || std::isspace(static_cast<unsigned char>(*first)) || *first == '+';
}

// from_chars reads "0x1A" as the number 0 followed by "x1A"; strtod would
// read it as hexadecimal, so it is not shown what follows the 0.
const char* HexStop(const char* first, const char* last) {
    // For "-0x1A" the stop is just after the 0, so only "-0" is converted and the result points at
    // the x.
    const char* p = *first == '-' ? first + 1 : first;
    return last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') ? p + 1 : last;
}

template <class T, class Fn>
std::from_chars_result ParseWith(const char* first, const char* last, T& out, Fn convert) {
    if (StrtodOnly(first, last)) return {first, std::errc::invalid_argument};
    const std::string text(first, HexStop(first, last));  // strtod needs the terminator
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success.
    errno = 0;
    T v = convert(text.c_str(), &end);
    // The copy starts at `first`, so an offset in it is also an offset in the input.
    const std::ptrdiff_t used = end - text.c_str();
    if (used == 0) return {first, std::errc::invalid_argument};
    // For "1e999" the pointer still moves past the number, while `out` keeps its old value, as in
    // the other failures.
    if (errno == ERANGE) return {first + used, std::errc::result_out_of_range};
    out = v;
    return {first + used, std::errc{}};
}

}  // namespace

std::from_chars_result FloatChars::PortableParse(const char* first, const char* last, double& out) {
    return ParseWith(first, last, out, [](const char* s, char** e) { return std::strtod(s, e); });
}

std::from_chars_result FloatChars::PortableParse(const char* first, const char* last, float& out) {
    return ParseWith(first, last, out, [](const char* s, char** e) { return std::strtof(s, e); });
}

std::to_chars_result FloatChars::PortableFormat(char* first, char* last, double v, int precision) {
    const std::ptrdiff_t room = last - first;
    // snprintf adds a terminator that the caller's range need not have room for, so "0.5" still
    // fits in exactly 3 characters.
    char buf[512];
    const int n = std::snprintf(buf, sizeof buf, "%.*g", precision, v);
    // snprintf returns the full length it needed, so a value of 512 or more means the text was
    // cut.
    if (n < 0 || n > room || n >= static_cast<int>(sizeof buf)) return {last, std::errc::value_too_large};
    for (int i = 0; i < n; ++i) first[i] = buf[i];
    return {first + n, std::errc{}};
}

#if defined(__cpp_lib_to_chars)

std::from_chars_result FloatChars::Parse(const char* first, const char* last, double& out) {
    return std::from_chars(first, last, out, std::chars_format::general);
}

std::from_chars_result FloatChars::Parse(const char* first, const char* last, float& out) {
    return std::from_chars(first, last, out, std::chars_format::general);
}

std::to_chars_result FloatChars::Format(char* first, char* last, double v, int precision) {
    return std::to_chars(first, last, v, std::chars_format::general, precision);
}

#else

std::from_chars_result FloatChars::Parse(const char* first, const char* last, double& out) {
    return PortableParse(first, last, out);
}

std::from_chars_result FloatChars::Parse(const char* first, const char* last, float& out) {
    return PortableParse(first, last, out);
}

std::to_chars_result FloatChars::Format(char* first, char* last, double v, int precision) {
    return PortableFormat(first, last, v, precision);
}

#endif

}  // namespace vl
