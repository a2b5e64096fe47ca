#pragma once
// A row of the "Hero" table.

#include <string>

#include "config/record_reader.h"

struct HeroConfig {
    static constexpr const char* CLASS_NAME = "HeroConfig";

    int Id = 0;
    std::string mName;
    int skillId = 0;  // the hero's own skill
    int hp = 0;
    int atkPoint = 0;
    int defPoint = 0;
    int price = 0;  // diamonds to unlock

    static HeroConfig Read(RecordReader& r) {
        HeroConfig c;
        c.Id = r.Id();
        c.mName = r.Text("mName");
        c.skillId = r.Int("skillId");
        c.hp = r.Int("hp");
        c.atkPoint = r.Int("atkPoint");
        c.defPoint = r.Int("defPoint");
        c.price = r.Int("price");
        return c;
    }
};
