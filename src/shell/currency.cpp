/*
 * Pure arithmetic on a balance passed by value, so the caller has to store the result.
 */
#include "shell/currency.h"

#include <limits>

int Currency::Credit(int balance, long long amount) {
    if (amount <= 0) return balance;
    const long long sum = static_cast<long long>(balance) + amount;
    constexpr long long kMax = std::numeric_limits<int>::max();
    return static_cast<int>(sum > kMax ? kMax : sum);
}

std::optional<int> Currency::Debit(int balance, long long amount) {
    if (amount < 0 || balance < 0 || amount > balance) return std::nullopt;
    // Here 0 <= amount <= balance, so the result lies in 0..balance and narrowing to int loses
    // nothing.
    return static_cast<int>(balance - amount);
}
