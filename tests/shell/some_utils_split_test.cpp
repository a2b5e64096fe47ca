#include "shell/some_utils.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(SomeUtilsSplit, IntsSplitAtEveryBar) {
    EXPECT_EQ(SomeUtils::SpliteCfg("3|7"), (std::vector<int>{3, 7}));
    EXPECT_EQ(SomeUtils::SpliteCfg("12"), (std::vector<int>{12}));
    EXPECT_EQ(SomeUtils::SpliteCfg(" +5 |-3|2147483647"), (std::vector<int>{5, -3, 2147483647}));
}

TEST(SomeUtilsSplit, EveryPieceMustBeANumber) {
    for (const char* bad : {"", "1|", "|1", "1||2", "abc", "1.5", "2147483648", "+", "+-1", "1 2"})
        EXPECT_THROW(SomeUtils::SpliteCfg(bad), std::invalid_argument) << '"' << bad << '"';
    for (const char* bad : {"", "0.1|", "x", "0,5", "inf", "nan", "1e999"})
        EXPECT_THROW(SomeUtils::SpliteCfgToDb(bad), std::invalid_argument) << '"' << bad << '"';
}

TEST(SomeUtilsSplit, DoublesUseADecimalPoint) {
    EXPECT_EQ(SomeUtils::SpliteCfgToDb("0.05|0.1| 0.15 |-0.3|2"),
              (std::vector<double>{0.05, 0.1, 0.15, -0.3, 2}));
}
