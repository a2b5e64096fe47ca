#pragma once
// A row of the "Monster" table: a monster kind. Its numbers are what it gives
// the hero once devoured (plus the *Add values per star); the numbers it
// fights with come from the floor.

#include <string>

#include "config/record_reader.h"

struct MonsterConfig {
    static constexpr const char* CLASS_NAME = "MonsterConfig";

    int Id = 0;
    std::string mName;
    int lvlOrder = 0;     // rarity 1..5
    std::string skillId;  // "first|second": learned at 3 and at 5 stars
    int hp = 0;
    int atkPoint = 0;
    int defPoint = 0;
    int hpAdd = 0;
    int apAdd = 0;
    int dpAdd = 0;

    static MonsterConfig Read(RecordReader& r) {
        MonsterConfig c;
        c.Id = r.Id();
        c.mName = r.Text("mName");
        c.lvlOrder = r.Int("lvlOrder");
        c.skillId = r.Text("skillId");
        c.hp = r.Int("hp");
        c.atkPoint = r.Int("atkPoint");
        c.defPoint = r.Int("defPoint");
        c.hpAdd = r.Int("hpAdd");
        c.apAdd = r.Int("apAdd");
        c.dpAdd = r.Int("dpAdd");
        return c;
    }
};

// A devoured monster starts as a copy of its row (the target may be a MonsterObj).
inline void CopyField(const MonsterConfig& from, MonsterConfig& to) {
    to.Id = from.Id;
    to.mName = from.mName;
    to.lvlOrder = from.lvlOrder;
    to.skillId = from.skillId;
    to.hp = from.hp;
    to.atkPoint = from.atkPoint;
    to.defPoint = from.defPoint;
    to.hpAdd = from.hpAdd;
    to.apAdd = from.apAdd;
    to.dpAdd = from.dpAdd;
}
