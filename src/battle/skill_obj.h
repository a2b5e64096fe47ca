#pragma once
// A skill in play: a copy of its table row with the colour grade and the name
// of whoever gives it (a devoured monster, or the hero for its own skill).

#include <memory>
#include <string>

#include "config/skill_config.h"

struct MonsterConfig;

class SkillObj : public SkillConfig {
  public:
    // Copies the row; with an owner, takes its grade and name.
    explicit SkillObj(const SkillConfig& s, const MonsterConfig* mo = nullptr);

    int lvlOrder = 0;       // colour grade of the owner (TheUtils::COLOR_BY_LVL)
    std::string ownerName;  // the monster or hero that gives it

    // A new skill of the skill table row `skillId`, or null (and an error
    // line) when the table has no such row.
    static std::shared_ptr<SkillObj> FromTable(int skillId, const MonsterConfig* mo = nullptr);

    // The value text of a flat attack effect (type 2): |num| truncated; empty
    // for every other type.
    static std::string getTipStr(int type, double num);
};
