#pragma once
// A row of the "Skill" table. Every skill carries up to two (effect type,
// value) pairs; a positive value strengthens its owner, a negative one weakens
// the enemy at the start of each fight. `tip` is the description template as
// shipped and, once the manager has loaded the tables, the composed text.

#include <string>

#include "config/record_reader.h"

struct SkillConfig {
    static constexpr const char* CLASS_NAME = "SkillConfig";

    int Id = 0;
    std::string skillName;
    std::string tip;
    // Carried by the table; no rule of the game reads them.
    int learnStar = 0;
    int CDNum = 0;
    int effectNum = 0;
    int type_1 = 0;
    double num_1 = 0;
    int type_2 = 0;  // 0 or less: no second effect
    double num_2 = 0;

    static SkillConfig Read(RecordReader& r) {
        SkillConfig c;
        c.Id = r.Id();
        c.skillName = r.Text("skillName");
        c.tip = r.Text("tip");
        c.learnStar = r.Int("learnStar");
        c.CDNum = r.Int("CDNum");
        c.effectNum = r.Int("effectNum");
        c.type_1 = r.Int("type_1");
        c.num_1 = r.Double("num_1");
        c.type_2 = r.Int("type_2");
        c.num_2 = r.Double("num_2");
        return c;
    }
};

// A skill object starts as a copy of its row (the target may be a SkillObj).
inline void CopyField(const SkillConfig& from, SkillConfig& to) {
    to.Id = from.Id;
    to.skillName = from.skillName;
    to.tip = from.tip;
    to.learnStar = from.learnStar;
    to.CDNum = from.CDNum;
    to.effectNum = from.effectNum;
    to.type_1 = from.type_1;
    to.num_1 = from.num_1;
    to.type_2 = from.type_2;
    to.num_2 = from.num_2;
}
