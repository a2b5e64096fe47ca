/*
 * Checks how text with numbers separated by "|" becomes a vector of ints or doubles, and that a
 * piece which is not a number is refused with std::invalid_argument.
 */
#include "config/cfg_split.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(CfgSplit, IntsSplitAtEveryBar) {
    EXPECT_EQ(CfgSplit::Ints("3|7"), (std::vector<int>{3, 7}));
    EXPECT_EQ(CfgSplit::Ints("12"), (std::vector<int>{12}));
    EXPECT_EQ(CfgSplit::Ints(" +5 |-3|2147483647"), (std::vector<int>{5, -3, 2147483647}));
}

TEST(CfgSplit, EveryPieceMustBeANumber) {
    // 2147483648 is one past the largest int. Spaces may surround a piece but not split it, so "1
    // 2" fails.
    for (const char* bad : {"", "1|", "|1", "1||2", "abc", "1.5", "2147483648", "+", "+-1", "1 2"})
        EXPECT_THROW(CfgSplit::Ints(bad), std::invalid_argument) << '"' << bad << '"';
    for (const char* bad : {"", "0.1|", "x", "0,5", "inf", "nan", "1e999"})
        EXPECT_THROW(CfgSplit::Doubles(bad), std::invalid_argument) << '"' << bad << '"';
}

TEST(CfgSplit, DoublesUseADecimalPoint) {
    EXPECT_EQ(CfgSplit::Doubles("0.05|0.1| 0.15 |-0.3|2"),
              (std::vector<double>{0.05, 0.1, 0.15, -0.3, 2}));
}
