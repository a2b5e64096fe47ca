#pragma once
// UTF-8 as the labels, the tables and the console line hold it: decoding for
// layout, encoding back, and taking back the last character typed.

#include <string>
#include <string_view>

namespace vl {

// Decodes UTF-8; every invalid or truncated sequence, overlong form, surrogate
// or value above U+10FFFF becomes one U+FFFD.
std::u32string DecodeUtf8(std::string_view s);

// Appends `cp` encoded as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

// Removes the last character, continuation bytes and all (nothing when empty).
void DropLastUtf8Char(std::string& s);

}  // namespace vl
