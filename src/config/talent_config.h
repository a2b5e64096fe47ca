#pragma once
// A row of the "Talent" table: a permanent upgrade with five levels.

#include <string>

#include "config/record_reader.h"

struct TalentConfig {
    static constexpr const char* CLASS_NAME = "TalentConfig";

    int Id = 0;  // 1..4, the entry of SaveData::talLvls (Id - 1)
    std::string tName;
    std::string tip;    // label before the value; its last character is dropped when shown
    std::string num;    // value per level, "0.05|0.1|..."
    std::string price;  // diamonds per level step, "20|40|..."
    int sType = 0;      // the SkillType the talent adds to the hero

    static TalentConfig Read(RecordReader& r) {
        TalentConfig c;
        c.Id = r.Id();
        c.tName = r.Text("tName");
        c.tip = r.Text("tip");
        c.num = r.Text("num");
        c.price = r.Text("price");
        c.sType = r.Int("sType");
        return c;
    }
};

// A talent object starts as a copy of its row (the target may be a TalentCfgObj).
inline void CopyField(const TalentConfig& from, TalentConfig& to) {
    to.Id = from.Id;
    to.tName = from.tName;
    to.tip = from.tip;
    to.num = from.num;
    to.price = from.price;
    to.sType = from.sType;
}
