/*
 * Creates skill objects from table rows, stamping each with its owner's grade and name, and
 * formats the value text of a flat attack effect. A missing row yields null, which callers have to
 * expect.
 */
#include "battle/skill_obj.h"

#include <cmath>

#include "battle/skill_type.h"
#include "config/cfg_mgr.h"
#include "config/monster_config.h"
#include "platform/log.h"

SkillObj::SkillObj(const SkillConfig& s, const MonsterConfig* mo) {
    CopyField(s, *this);
    // Without an owner the grade stays 0 and the name empty.
    if (mo) {
        lvlOrder = mo->lvlOrder;
        ownerName = mo->mName;
    }
}

std::shared_ptr<SkillObj> SkillObj::FromTable(int skillId, const MonsterConfig* mo) {
    const SkillConfig* row = CfgMgr::Ins().skillConfigs.Find(skillId);
    if (!row) {
        vl::Log::Error("SkillObj: no skill " + std::to_string(skillId) + " in the skill table" +
                       (mo ? " (wanted by monster " + std::to_string(mo->Id) + ")" : ""));
        return nullptr;
    }
    return std::make_shared<SkillObj>(*row, mo);
}

std::string SkillObj::getTipStr(int type, double num) {
    // Type 2 with -12.7 gives "12": the sign is dropped and the fraction is cut, not rounded.
    if (type != static_cast<int>(SkillType::ApNum)) return "";
    return std::to_string(static_cast<long long>(std::trunc(std::fabs(num))));
}
