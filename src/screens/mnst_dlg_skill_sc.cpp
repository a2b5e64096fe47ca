/*
 * Fills one skill row, taking the text from the monster's handbook skills and the cover from its
 * unlocked ones, so a locked skill still has its title set.
 */
#include "screens/mnst_dlg_skill_sc.h"

#include "battle/monster_obj.h"
#include "battle/skill_obj.h"
#include "screens/monster_kind_view.h"

void MnstDlgSkillSc::OnCreate() {
    if (vl::Node* n = node()->Find("SkillTxt")) mSkillTxt = n->GetComponent<vl::Text>();
    mUp = node()->Find("Up");
}

int MnstDlgSkillSc::SetTxt(const MonsterObj& mo) {
    // Finds the children now if SetTxt is called before OnCreate has run.
    if (!mSkillTxt && !mUp) OnCreate();
    // An order other than 1 falls back to 0, which keeps the index to the first two entries.
    const std::size_t i = skillOrder == 1 ? 1 : 0;
    const std::shared_ptr<SkillObj>& s = mo.handBookSkills[i];
    if (mSkillTxt) mSkillTxt->SetText(s ? MonsterKindView::SkillTitle(*s) : "");
    const bool unlocked = mo.currSkillArr[i] != nullptr;
    if (mUp) mUp->SetActive(!unlocked);
    return unlocked ? 1 : 0;
}
