#include "screens/choose_up_star_dlg.h"

#include "battleview/hero_sc.h"
#include "battleview/tip_word_sc.h"
#include "run/map_panel.h"
#include "screens/monster_dlg.h"
#include "screens/up_start_cell_sc.h"
#include "shell/game_sound.h"
#include "shell/save_data.h"
#include "ui/ui_mgr.h"

void ChooseUpStarDlg::OnCreate() {
    DialogPanel::OnCreate();
    if (vl::Node* n = node()->Find("chooseList")) chooseList = n->GetComponent<QScrollListSc>();
    if (vl::Node* n = node()->Find(CLOSE_BTN_NAME)) redCloseBtn = n->GetComponent<vl::Button>();
    if (chooseList) {
        chooseList->OnCreate();
        if (chooseList->firstCell && !chooseList->firstCell->GetComponent<CellSc>())
            chooseList->firstCell->AddComponent<UpStartCellSc>();
    }
}

void ChooseUpStarDlg::PopUp(std::any obj) {
    MapPanel* map = UIMgr::GU<MapPanel>();
    heroUnit = map && map->heroSc ? map->heroSc->heroUnit : nullptr;
    std::vector<std::any> raisable;
    if (heroUnit)
        for (const std::shared_ptr<MonsterObj>& m : heroUnit->monsterObjs)
            if (m && m->starNum() < MonsterObj::MAX_STAR) raisable.emplace_back(m);
    if (raisable.empty()) {
        // The last monster below five stars went (discarded in the hero panel
        // while the devour played): a choice with no cell would also have no
        // close button, over a mask that takes every tap. The star is lost, as
        // when the devour is refused for the same reason, and the bar answers
        // again.
        TipWordSc::Show("没有吞噬物可升星");
        if (map) map->openEndUIBtn();
        return;
    }
    DialogPanel::PopUp(obj);
    if (redCloseBtn) redCloseBtn->node()->SetActive(false);
    if (!chooseList) return;
    chooseList->dataList = std::move(raisable);
    chooseList->onCellClk = [this](CellSc* c) { onCellClk(c); };
    chooseList->updateView();
}

void ChooseUpStarDlg::onCellClk(CellSc* c) {
    auto* cell = dynamic_cast<UpStartCellSc*>(c);
    if (!cell || !cell->data) return;
    MonsterDlg* dlg = UIMgr::GU<MonsterDlg>();
    if (!dlg) return;
    dlg->PopUp(cell->data);
    if (dlg->delBtn) dlg->delBtn->SetActive(false);
}

void ChooseUpStarDlg::AfterUpStar(const MonsterObj& m) {
    TipWordSc::Show("<" + m.mName + ">已升至" + std::to_string(m.starNum()) + "星");
    GameSound::Play(Sfx::StarUp);
    SaveData::Ins().SaveSoon();
    if (chooseList)
        for (CellSc* c : chooseList->viewList)
            if (auto* cell = dynamic_cast<UpStartCellSc*>(c)) cell->SetOpen(false);
    if (redCloseBtn) redCloseBtn->node()->SetActive(true);
}

void ChooseUpStarDlg::CloseView() {
    DialogPanel::CloseView();
    if (MapPanel* map = UIMgr::GU<MapPanel>()) map->openEndUIBtn();
}
