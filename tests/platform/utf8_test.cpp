#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>

using namespace vl;

TEST(Utf8Decode, ValidAndInvalidSequences) {
    struct Case {
        std::string in;
        std::u32string out;
    } cases[] = {
        {"a中b", U"a中b"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xE4\xB8", U"\uFFFD"},  // truncated at the end
        {"\xE4\xB8"
         "a",
         U"\uFFFDa"},                     // cut short by a plain byte, which survives
        {"\x80\xBF", U"\uFFFD\uFFFD"},    // stray continuation bytes
        {"\xC0\xAF", U"\uFFFD"},          // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD"},      // surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD"},  // above U+10FFFF
        {"\xFF"
         "x",
         U"\uFFFDx"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.in), c.out) << c.in;
}

TEST(Utf8Encode, RoundTripsEveryLength) {
    const std::u32string text = U"a\u00E9中\U0001F600";
    std::string bytes;
    for (char32_t c : text) AppendUtf8(bytes, c);
    EXPECT_EQ(bytes, "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
    EXPECT_EQ(DecodeUtf8(bytes), text);
}

// The console's backspace and the talent tips take back whole characters.
TEST(Utf8DropLast, TakesAWholeCharacter) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"a", ""},
        {"加攻击力2%", "加攻击力2"},
        {"攻击力+10%中", "攻击力+10%"},
        {"x\xF0\x9F\x98\x80", "x"},
        {"\x80\x80", ""},  // only continuation bytes: nothing left to stand on
    };
    for (const Case& c : cases) {
        std::string s = c.in;
        DropLastUtf8Char(s);
        EXPECT_EQ(s, c.out) << c.in;
    }
}
