/*
 * Shows one devour slot as either a monster or an empty-slot text. OnActivate blanks the cell, and
 * init then switches on just the view that fits its payload. Because init never hides the opposite
 * view, a reused cell needs that blanking before it is filled again. The monster stays in `data`,
 * where OnCellClick finds it to open the detail dialog or to show the empty tip.
 */
#include "screens/monster_obj_cell_sc.h"

#include "battle/skill_obj.h"
#include "battleview/tip_word_sc.h"
#include "config/the_utils.h"
#include "screens/monster_dlg.h"
#include "screens/monster_kind_view.h"
#include "ui/ui_mgr.h"

namespace {
vl::Text* LabelAt(vl::Node* root, const char* path) {
    vl::Node* n = root->Find(path);
    return n ? n->GetComponent<vl::Text>() : nullptr;
}
}  // namespace

void MonsterObjCellSc::OnCreate() {
    vl::Node* n = node();
    mEmptyTxt = n->Find("EmptyTxt");
    mMonsterView = n->Find("MonsterView");
    mNameTxt = LabelAt(n, "MonsterView/NameTxt");
    mAddHpTxt = LabelAt(n, "MonsterView/AddHpTxt");
    // The attack label's object name ends with a blank.
    mAddApTxt = LabelAt(n, "MonsterView/AddApTxt ");
    mAddDpTxt = LabelAt(n, "MonsterView/AddDpTxt");
    mSkill_1Txt = LabelAt(n, "MonsterView/Skill_1Txt");
    mSkill_2Txt = LabelAt(n, "MonsterView/Skill_2Txt");
    if (vl::Node* s = n->Find("MonsterView/StarList")) starListSc = s->GetComponent<StarListSc>();
    if (vl::Node* f = n->Find("MonsterView/Figure")) mFigure = f->GetComponent<vl::Image>();
}

void MonsterObjCellSc::OnActivate() {
    // Activation may come before creation; with neither view known yet, the look-up is done here
    // so that there is something to hide.
    if (!mMonsterView && !mEmptyTxt) OnCreate();
    if (mEmptyTxt) mEmptyTxt->SetActive(false);
    if (mMonsterView) mMonsterView->SetActive(false);
    if (mSkill_1Txt) mSkill_1Txt->SetText("");
    if (mSkill_2Txt) mSkill_2Txt->SetText("");
}

void MonsterObjCellSc::init(std::any obj) {
    CellSc::init(obj);
    // Dropped first, so a payload of another type counts as an empty slot and does not leave the
    // previous monster clickable.
    data.reset();
    if (auto* m = std::any_cast<std::shared_ptr<MonsterObj>>(&obj)) data = *m;
    if (!data) {
        if (mEmptyTxt) mEmptyTxt->SetActive(true);
        return;
    }
    const MonsterObj& m = *data;
    if (mMonsterView) mMonsterView->SetActive(true);
    if (starListSc) starListSc->setStarNum(m.starNum());
    if (mNameTxt) mNameTxt->SetText(m.colName());
    if (mFigure) mFigure->SetSprite(MonsterKindView::FigureOf(m.Id));
    if (mAddApTxt) mAddApTxt->SetText(std::to_string(m.totalAddAp()));
    if (mAddDpTxt) mAddDpTxt->SetText(std::to_string(m.totalAddDp()));
    if (mAddHpTxt) mAddHpTxt->SetText(std::to_string(m.totalAddHp()));
    // Null entries in currSkillArr are skipped, which leaves the blank text set by OnActivate. The
    // names take the monster's grade colour, not one of the skill's own.
    vl::Text* skillTxts[2] = {mSkill_1Txt, mSkill_2Txt};
    for (std::size_t i = 0; i < 2; ++i)
        if (m.currSkillArr[i] && skillTxts[i])
            skillTxts[i]->SetText(TheUtils::GetColStr(m.currSkillArr[i]->skillName, m.lvlOrder));
}

void MonsterObjCellSc::OnCellClick() {
    CellSc::OnCellClick();
    if (!data) {
        TipWordSc::Show(EMPTY_TIP);
        return;
    }
    // The argument is wrapped in std::any as a std::shared_ptr<MonsterObj>, exactly the type
    // MonsterDlg::PopUp casts to; a raw pointer would not match there.
    if (MonsterDlg* dlg = UIMgr::GU<MonsterDlg>()) dlg->PopUp(data);
}
