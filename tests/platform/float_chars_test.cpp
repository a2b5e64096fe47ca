/*
 * Runs the portable number parser and formatter beside std::from_chars and std::to_chars on the
 * same inputs and demands the same outcome, so the standard library is the reference and no
 * expected values are written by hand. Parsing is compared as double and again as float, because a
 * text can fit the one and overflow the other.
 */
#include "platform/float_chars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

using vl::FloatChars;

// The browser build parses the tables and scripts with the portable
// versions: they must take and refuse exactly what the standard calls do.
TEST(FloatChars, PortableParseAgreesWithFromChars) {
    // "3.40282e39" fits a double but is beyond the largest float, about 3.4e38, so the two halves
    // of the loop must end differently on it; "1e400" is too large for both.
    const char* inputs[] = {"0",     "1.5",   "-2.25", ".5",   "5.",    "1e3",   "1E-2", "0.000123", "12abc",
                            "1.2.3", "",      "-",     ".",    "+1",    " 1",    "0x1A", "-0x10",    "1e",
                            "1e+",   "1e400", "-1e400", "inf", "nan",   "3.40282e39", "  ", "7 "};
    for (const char* s : inputs) {
        SCOPED_TRACE(std::string("\"") + s + "\"");
        const char* end = s + std::char_traits<char>::length(s);
        // No input reads as -7, so a parse that reports success without storing a number shows up.
        double want = -7, got = -7;
        auto w = std::from_chars(s, end, want, std::chars_format::general);
        auto g = FloatChars::PortableParse(s, end, got);
        EXPECT_EQ(g.ec, w.ec);
        // The stop position and the value are compared only on success; for refused input just the
        // error code has to agree.
        if (w.ec == std::errc{}) {
            EXPECT_EQ(g.ptr - s, w.ptr - s);
            // NaN is unequal even to itself, so it needs its own check.
            if (std::isnan(want)) {
                EXPECT_TRUE(std::isnan(got));
            } else {
                EXPECT_EQ(got, want);
            }
        }
        float wantF = -7, gotF = -7;
        auto wf = std::from_chars(s, end, wantF, std::chars_format::general);
        auto gf = FloatChars::PortableParse(s, end, gotF);
        EXPECT_EQ(gf.ec, wf.ec) << "as float";
        if (wf.ec == std::errc{} && !std::isnan(wantF)) {
            EXPECT_EQ(gotF, wantF) << "as float";
        }
    }
}

TEST(FloatChars, PortableFormatAgreesWithToChars) {
    for (double v : {0.0, 0.25, 12.5, 100.0, 1.0 / 3, 1e20, 1.5e-7, -42.125, 123456789012345678.0}) {
        for (int precision : {3, 15}) {
            char a[64], b[64];
            auto w = std::to_chars(a, a + sizeof a, v, std::chars_format::general, precision);
            auto g = FloatChars::PortableFormat(b, b + sizeof b, v, precision);
            ASSERT_EQ(g.ec, std::errc{});
            EXPECT_EQ(std::string(b, g.ptr), std::string(a, w.ptr)) << v << " at " << precision;
        }
    }
    // Three bytes cannot hold fifteen digits of a third, so this must report an error.
    char tiny[3];
    EXPECT_EQ(FloatChars::PortableFormat(tiny, tiny + sizeof tiny, 1.0 / 3, 15).ec, std::errc::value_too_large);
}
