#pragma once
// A monster kind as the handbook shows it: a MonsterObj outside any slot
// (listOrder -1) whose stars are a plain number. It never touches the save
// record and never unlocks skills; both skills are in handBookSkills.

#include "battle/monster_obj.h"

class MonsterViewObj : public MonsterObj {
  public:
    explicit MonsterViewObj(const MonsterConfig& m, int _listOrder = -1);

    void SetSave() override {}
    int starNum() const override { return viewStarNum_; }
    void SetStarNum(int value) override { viewStarNum_ = value; }

  private:
    int viewStarNum_ = 0;
};
