#pragma once
// Splitting the "|"-separated number lists of the tables ("3|7", "0.05|0.1").
// Every "|" starts a new piece, an empty piece included ("1|" is two pieces),
// and every piece must be a number: spaces around it are allowed, an optional
// sign, "." as the decimal point. Anything else throws std::invalid_argument
// naming the piece.

#include <string_view>
#include <vector>

class CfgSplit {
  public:
    // Decimal 32-bit integers.
    static std::vector<int> Ints(std::string_view text);
    // Finite decimal numbers.
    static std::vector<double> Doubles(std::string_view text);
};
