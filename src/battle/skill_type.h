#pragma once
// Effect codes shared by the skills' type_1 / type_2 and the talents' sType.
// A positive value strengthens the hero when its numbers are rebuilt; a
// negative one weakens the monster at the start of each fight (HeroUnit).
// There is no code 14; codes without an entry here do nothing.

enum class SkillType : int {
    HpNum = 1,
    ApNum = 2,
    DpNum = 3,
    CriticalRate = 4,
    ReboundRate = 5,
    HpRate = 6,
    ApRate = 7,
    DpRate = 8,
    CD = 9,  // carried by the tables, no effect in battle
    Dodge = 10,
    SuckBlood = 11,
    RefreshCD = 12,  // carried by the tables, no effect in battle
    RestoreHp = 13,
    AddGoldRate = 15,
};
