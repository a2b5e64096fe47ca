/*
 * Checks Currency::Credit and Currency::Debit against tables of balances at the edges of int.
 * Credit caps its result, while Debit answers nullopt when it refuses.
 */
#include "shell/currency.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
}  // namespace

TEST(Currency, CreditsStopAtTheLargestIntAndDebitsNeverWrap) {
    struct Credit {
        int balance;
        long long amount;
        int after;
    };
    // 2147483600 + 204 would be 2147483804, past the largest int, so it stops at kMax. A negative
    // credit leaves the balance alone.
    for (Credit c : {Credit{0, 5, 5}, Credit{kMax - 5, 5, kMax}, Credit{kMax - 5, 6, kMax},
                     Credit{kMax, kMax, kMax}, Credit{2147483600, 204, kMax}, Credit{10, -3, 10},
                     Credit{-4, 4, 0}, Credit{kMin, 1LL << 40, kMax}}) {
        SCOPED_TRACE(std::to_string(c.balance) + " + " + std::to_string(c.amount));
        EXPECT_EQ(Currency::Credit(c.balance, c.amount), c.after);
    }
    struct Debit {
        int balance;
        long long amount;
        std::optional<int> after;
    };
    // A negative balance refuses even a debit of 0. kMin is widened before the minus because its
    // negation does not fit an int.
    for (Debit d : {Debit{50, 50, 0}, Debit{49, 50, std::nullopt}, Debit{kMax, kMax, 0},
                    Debit{kMin, 800, std::nullopt}, Debit{-1, 0, std::nullopt},
                    Debit{10, -5, std::nullopt}, Debit{10, -static_cast<long long>(kMin), std::nullopt},
                    Debit{0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(d.balance) + " - " + std::to_string(d.amount));
        EXPECT_EQ(Currency::Debit(d.balance, d.amount), d.after);
    }
}
