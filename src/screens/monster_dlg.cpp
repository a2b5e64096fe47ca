/*
 * Fills a dialog with one devoured monster and lets the player throw that monster away. OnCreate
 * looks up the widgets once, and PopUp fills them from the shared monster it keeps in `data`. A
 * tap on the discard button goes through OnBtnClick to the confirmation link, and only the
 * confirmed callback reaches del. There the slot in the save record is cleared first, then the
 * hero unit and the hero panel are refreshed. Widgets that were not found stay null and are
 * skipped when filling.
 */
#include "screens/monster_dlg.h"

#include "battle/hero_unit.h"
#include "battleview/hero_sc.h"
#include "battleview/tip_word_sc.h"
#include "platform/log.h"
#include "run/map_panel.h"
#include "screens/hero_panel.h"
#include "screens/monster_kind_view.h"
#include "shell/save_data.h"
#include "ui/ui_mgr.h"

namespace {

// Reuses a block already on the node, so a repeated look-up does not stack a second component. A
// missing node gives null, which PopUp checks for.
ThreeDataTxtSc* BlockOn(vl::Node* n) {
    if (!n) return nullptr;
    if (auto* b = n->GetComponent<ThreeDataTxtSc>()) return b;
    return n->AddComponent<ThreeDataTxtSc>();
}

// The order is written on a reused row as well, so the row always matches the position it was
// asked for.
MnstDlgSkillSc* SkillRowOn(vl::Node* n, int order) {
    if (!n) return nullptr;
    auto* s = n->GetComponent<MnstDlgSkillSc>();
    if (!s) s = n->AddComponent<MnstDlgSkillSc>();
    s->skillOrder = order;
    return s;
}

}  // namespace

void MonsterDlg::OnCreate() {
    DialogPanel::OnCreate();
    basicDataTxtSc = BlockOn(node()->Find("Basic"));
    growDataTxtSc = BlockOn(node()->Find("Grow"));
    supplyDataTxtSc = BlockOn(node()->Find("Supply"));
    if (vl::Node* n = node()->Find("StarList")) starListSc = n->GetComponent<StarListSc>();
    if (vl::Node* n = node()->Find("NameTxt")) mNameTxt = n->GetComponent<vl::Text>();
    if (vl::Node* n = node()->Find("Skill/SkillNum")) mSkillNum = n->GetComponent<vl::Text>();
    skillScs = {SkillRowOn(node()->Find("Skill/SkillCell1"), 0), SkillRowOn(node()->Find("Skill/SkillCell2"), 1)};
    delBtn = node()->Find("delBtn");
    if (vl::Node* n = node()->Find("Figure")) mFigure = n->GetComponent<vl::Image>();
}

void MonsterDlg::PopUp(std::any obj) {
    DialogPanel::PopUp(obj);
    // Cleared before the cast: the pointer form of any_cast gives null for another payload type,
    // and the previous monster must not stay behind as the target of a discard.
    data.reset();
    if (auto* m = std::any_cast<std::shared_ptr<MonsterObj>>(&obj)) data = *m;
    // Each opening shows the button again, so a caller that wants it hidden has to hide it after
    // PopUp.
    if (delBtn) delBtn->SetActive(true);
    if (!data) {
        vl::Log::Error("MonsterDlg: opened without a devoured monster");
        return;
    }
    const MonsterObj& m = *data;
    if (basicDataTxtSc) basicDataTxtSc->SetTxt(m.atkPoint, m.defPoint, m.hp);
    if (growDataTxtSc) growDataTxtSc->SetTxt(m.apAdd, m.dpAdd, m.hpAdd);
    if (supplyDataTxtSc) supplyDataTxtSc->SetTxt(m.totalAddAp(), m.totalAddDp(), m.totalAddHp());
    if (starListSc) starListSc->setStarNum(m.starNum());
    if (mNameTxt) mNameTxt->SetText(m.colName());
    if (mFigure) mFigure->SetSprite(MonsterKindView::FigureOf(m.Id));
    // Each row's SetTxt returns its share of the count; results of 1 and 0 make the label read
    // （1/2）.
    int n = 0;
    for (MnstDlgSkillSc* s : skillScs)
        if (s) n += s->SetTxt(m);
    if (mSkillNum) mSkillNum->SetText("（" + std::to_string(n) + "/2）");
}

std::string MonsterDlg::delContent() const {
    return "是否废弃吞噬物：" + (data ? data->colName() : std::string()) + "？\n\n如果废弃，它提供的属性和技能将消失！！";
}

void MonsterDlg::OnBtnClick() {
    DialogPanel::OnBtnClick();
    if (!curClickBtn || curClickBtn->name() != "delBtn" || !data) return;
    const auto showConfirm = UIMgr::Ins().links().showConfirm;
    if (!showConfirm) {
        vl::Log::Error("MonsterDlg: there is no confirmation dialog; nothing is discarded");
        return;
    }
    // The confirmation may come after this dialog showed another monster:
    // discard the one that was asked about.
    std::shared_ptr<MonsterObj> asked = data;
    // The captured shared_ptr keeps the asked-about monster alive while the question is open, even
    // if `data` is reset meanwhile.
    showConfirm(DEL_TITLE, delContent(), [this, asked] {
        data = asked;
        del();
    });
}

void MonsterDlg::del() {
    if (!data) return;
    TipWordSc::Show("已废弃：" + data->mName);
    CloseView();
    SaveData& save = SaveData::Ins();
    const int slot = data->listOrder;
    // The slot is zeroed in place, not erased, so the later slots keep their indexes: slot 1 of
    // {5, 7, 9} leaves {5, 0, 9}. The two lists are bounds-checked separately because nothing here
    // ties their lengths together.
    if (slot >= 0 && slot < static_cast<int>(save.monsterObjIds.size())) save.monsterObjIds[static_cast<std::size_t>(slot)] = 0;
    if (slot >= 0 && slot < static_cast<int>(save.starNums.size())) save.starNums[static_cast<std::size_t>(slot)] = 0;
    MapPanel* map = UIMgr::GU<MapPanel>();
    // Without a map panel or a hero unit there is nothing to recompute, and the discard consists
    // of the cleared record alone.
    if (map && map->heroSc && map->heroSc->heroUnit) {
        map->heroSc->heroUnit->initMnstSkill();
        map->heroSc->heroUnit->countData();
        // The run's hero bar shows the new maximum when the panels close.
        map->heroSc->heroUnit->UpdateView();
    }
    if (HeroPanel* hp = UIMgr::GU<HeroPanel>()) hp->UpdateView();
}
