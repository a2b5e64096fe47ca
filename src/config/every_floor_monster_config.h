#pragma once
// A row of the "EveryFloorMonster" table: one floor of one difficulty,
// Id = floor + 20 x (difficulty - 1).

#include "config/record_reader.h"

struct EveryFloorMonsterConfig {
    static constexpr const char* CLASS_NAME = "EveryFloorMonsterConfig";

    int Id = 0;
    int randomId = 0;  // draw group of the floor's monster kind
    int stepNum = 0;   // tier 1..5: colour of the floor label and Id of its drop
    int hp = 0;
    int atkPoint = 0;
    int defPoint = 0;
    int wishRdId = 0;  // draw group of the wish pool, 0 or less for none

    static EveryFloorMonsterConfig Read(RecordReader& r) {
        EveryFloorMonsterConfig c;
        c.Id = r.Id();
        c.randomId = r.Int("randomId");
        c.stepNum = r.Int("stepNum");
        c.hp = r.Int("hp");
        c.atkPoint = r.Int("atkPoint");
        c.defPoint = r.Int("defPoint");
        c.wishRdId = r.Int("wishRdId");
        return c;
    }
};
