#pragma once
// Floating-point numbers to and from text, as std::from_chars and
// std::to_chars do them (the C locale, no leading space, no '+', no
// hexadecimal). Where the standard library has no floating charconv (the
// browser build's), the same contract is kept with strtod and snprintf;
// elsewhere these are the standard calls.

#include <charconv>

namespace vl {

class FloatChars {
public:
    // std::from_chars(first, last, out) with chars_format::general.
    static std::from_chars_result Parse(const char* first, const char* last, double& out);
    static std::from_chars_result Parse(const char* first, const char* last, float& out);
    // std::to_chars(first, last, v, chars_format::general, precision): "%.<precision>g".
    static std::to_chars_result Format(char* first, char* last, double v, int precision);

    // The strtod/snprintf versions, built everywhere so that the tests can
    // hold them to the standard calls.
    static std::from_chars_result PortableParse(const char* first, const char* last, double& out);
    static std::from_chars_result PortableParse(const char* first, const char* last, float& out);
    static std::to_chars_result PortableFormat(char* first, char* last, double v, int precision);
};

}  // namespace vl
