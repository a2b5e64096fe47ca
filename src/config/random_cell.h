#pragma once
// One entry of a draw group, copied from a "Random" row. The wishes rewrite
// `probility` of the cells of a floor's group while they last and put the old
// values back afterwards; draws always read the current values.

#include "config/random_config.h"

enum class RandomType : int {
    All = 1,        // every row equally likely
    Probility = 2,  // rows weighted by probility
};

struct RandomCell {
    int Id = 0;
    int randomId = 0;
    int randomType = 0;
    int randomRes = 0;
    float probility = 0;

    RandomCell() = default;
    explicit RandomCell(const RandomConfig& row);
};

void CopyFieldObjToObj(const RandomConfig& from, RandomCell& to);
