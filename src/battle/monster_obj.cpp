/*
 * Builds a slot monster from its table row and keeps the save record in step with it. The
 * constructor copies the row, parses the skill id text and creates the handbook skills; star
 * changes go through unlockFor(), which creates the unlocked ones. Both save lists are reached
 * through SlotOf(), so an object with a bad slot logs an error and still works in memory.
 */
#include "battle/monster_obj.h"

#include <algorithm>
#include <stdexcept>

#include "battle/skill_obj.h"
#include "config/the_utils.h"
#include "platform/log.h"
#include "shell/save_data.h"
#include "shell/some_utils.h"

namespace {

// The slot list entry of `listOrder`, or null (and an error line) when the
// object has no slot there.
int* SlotOf(std::vector<int>& list, int listOrder, const char* what) {
    // The sign is tested before the cast to an index: -1 would otherwise turn into a huge unsigned
    // number.
    if (listOrder >= 0 && listOrder < static_cast<int>(list.size()))
        return &list[static_cast<std::size_t>(listOrder)];
    vl::Log::Error(std::string("MonsterObj: slot ") + std::to_string(listOrder) +
                   " is outside the save record's " + what + " (" + std::to_string(list.size()) +
                   " slots)");
    return nullptr;
}

}  // namespace

MonsterObj::MonsterObj(const MonsterConfig& m, int _listOrder)
    : MonsterObj(m, _listOrder, NoSave{}) {
    // During construction this call reaches MonsterObj::SetSave() even when a derived class
    // overrides it. A class that must not write therefore has to come in through the NoSave
    // constructor.
    SetSave();
}

MonsterObj::MonsterObj(const MonsterConfig& m, int _listOrder, NoSave) : MonsterConfig(m) {
    listOrder = _listOrder;
    try {
        skillIdArr = SomeUtils::SpliteCfg(skillId);
    } catch (const std::invalid_argument& e) {
        // After a parse failure skillIdArr stays empty, so both handbook skills stay null and
        // unlockFor() later finds nothing to unlock.
        vl::Log::Error("MonsterObj: monster " + std::to_string(Id) +
                       " has no usable skill ids: " + e.what());
    }
    if (skillIdArr.size() > 0) handBookSkills[0] = SkillObj::FromTable(skillIdArr[0], this);
    if (skillIdArr.size() > 1) handBookSkills[1] = SkillObj::FromTable(skillIdArr[1], this);
}

MonsterObj::~MonsterObj() = default;

void MonsterObj::SetSave() {
    if (int* slot = SlotOf(SaveData::Ins().monsterObjIds, listOrder, "monsterObjIds")) *slot = Id;
}

int MonsterObj::starNum() const {
    return _starNum;
}

void MonsterObj::SetStarNum(int value) {
    _starNum = unlockFor(value);
    if (int* slot = SlotOf(SaveData::Ins().starNums, listOrder, "starNums")) *slot = _starNum;
}

// A value of 7 is clamped to 5 and builds both skills; 4 builds the first alone. Each call at 3
// stars or more makes new skill objects, so a pointer taken earlier keeps the old one.
int MonsterObj::unlockFor(int value) {
    const int star = std::clamp(value, 0, MAX_STAR);
    if (star >= FIRST_SKILL_STAR && skillIdArr.size() > 0)
        currSkillArr[0] = SkillObj::FromTable(skillIdArr[0], this);
    // A kind with a single skill id has nothing more to unlock at full stars.
    if (star == SECOND_SKILL_STAR && skillIdArr.size() > 1)
        currSkillArr[1] = SkillObj::FromTable(skillIdArr[1], this);
    return star;
}

int MonsterObj::totalAddHp() const {
    // With hp 100, hpAdd 20 and 3 stars the result is 160. starNum() is virtual, so a handbook
    // object counts its display stars here.
    return hp + hpAdd * starNum();
}

int MonsterObj::totalAddAp() const {
    return atkPoint + apAdd * starNum();
}

int MonsterObj::totalAddDp() const {
    return defPoint + dpAdd * starNum();
}

std::string MonsterObj::colName() const {
    return TheUtils::GetColStr(mName, lvlOrder);
}
