#pragma once
// A row of the "Random" table: one entry of a draw group.

#include "config/record_reader.h"

struct RandomConfig {
    static constexpr const char* CLASS_NAME = "RandomConfig";

    int Id = 0;
    int randomId = 0;     // the group
    int randomType = 0;   // RandomType; only the group's first row counts
    int randomRes = 0;    // what the row gives: a monster or a wish Id
    float probility = 0;  // weight, a fraction of 1

    static RandomConfig Read(RecordReader& r) {
        RandomConfig c;
        c.Id = r.Id();
        c.randomId = r.Int("randomId");
        c.randomType = r.Int("randomType");
        c.randomRes = r.Int("randomRes");
        c.probility = r.Float("probility");
        return c;
    }
};
