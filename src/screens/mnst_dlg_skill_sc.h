#pragma once
// One skill row of the devoured-monster dialog: the skill's title and text,
// under a cover while the monster has not unlocked it yet.

#include "platform/component.h"
#include "platform/node.h"
#include "platform/text.h"

class MonsterObj;

class MnstDlgSkillSc : public vl::ComponentOf<MnstDlgSkillSc> {
  public:
    MnstDlgSkillSc() = default;
    MnstDlgSkillSc(const MnstDlgSkillSc& o) : vl::ComponentOf<MnstDlgSkillSc>(o), skillOrder(o.skillOrder) {}

    void OnCreate() override;
    // Shows skill `skillOrder` of `mo`; 1 when the monster has unlocked it, else 0.
    int SetTxt(const MonsterObj& mo);

    vl::Text* mSkillTxt = nullptr;
    vl::Node* mUp = nullptr;
    int skillOrder = 0;  // 0 or 1
};
