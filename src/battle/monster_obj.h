#pragma once
// A devoured monster in one of the hero's five slots: a copy of its monster
// row with its stars and the skills the stars have unlocked.
//
// The object mirrors itself into the save record at once: the constructor
// writes its kind into SaveData::monsterObjIds[listOrder] and every change of
// stars writes SaveData::starNums[listOrder]. The first skill unlocks at 3
// stars and the second at 5 (the skill row's learnStar is not consulted); a
// kind whose skillId holds a single id simply has no second skill. Lowering
// the stars does not take an unlocked skill back.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "config/monster_config.h"

class SkillObj;

class MonsterObj : public MonsterConfig {
  public:
    static constexpr int MAX_STAR = 5;
    static constexpr int FIRST_SKILL_STAR = 3;
    static constexpr int SECOND_SKILL_STAR = 5;

    // A devoured monster of row `m` in slot `_listOrder` (0..4): parses the
    // skill ids, builds the handbook skills and writes the kind into the save.
    explicit MonsterObj(const MonsterConfig& m, int _listOrder = -1);
    virtual ~MonsterObj();
    MonsterObj(const MonsterObj&) = delete;
    MonsterObj& operator=(const MonsterObj&) = delete;

    std::vector<int> skillIdArr;  // one or two skill ids from skillId
    // Unlocked skills: [0] from 3 stars, [1] at 5; null while locked.
    std::array<std::shared_ptr<SkillObj>, 2> currSkillArr;
    // Both skills whatever the stars, for display; [1] null with one id.
    std::array<std::shared_ptr<SkillObj>, 2> handBookSkills;
    int listOrder = -1;  // the slot, -1 for catalogue objects

    // Writes the kind into the save record's slot list.
    virtual void SetSave();
    virtual int starNum() const;
    // Stores the stars (kept within 0..5), unlocks skills, writes the save.
    virtual void SetStarNum(int value);

    // What the monster adds to the hero at its current stars.
    int totalAddHp() const;
    int totalAddAp() const;
    int totalAddDp() const;
    // The name in its grade's colour.
    std::string colName() const;

  protected:
    // Builds the object without writing its kind into the save record (the
    // catalogue entries use it).
    struct NoSave {};
    MonsterObj(const MonsterConfig& m, int _listOrder, NoSave);

    // The stars kept within 0..MAX_STAR, and the skills they unlock.
    int unlockFor(int value);

    int _starNum = 0;
};
