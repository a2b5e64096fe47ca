#pragma once
// Every change of gold and diamonds goes through here, so that no balance
// can overflow or wrap: a credit stops at the largest int, a debit is
// refused when the balance does not cover it (and never from a negative
// balance or of a negative price).

#include <optional>

class Currency {
  public:
    // balance + amount, held at the largest int; a negative amount adds nothing.
    static int Credit(int balance, long long amount);
    // balance - amount, or nullopt when the balance is short (or the amount
    // is negative).
    static std::optional<int> Debit(int balance, long long amount);
};
