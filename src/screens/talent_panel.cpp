/*
 * Feeds the talent objects to a scroll list whose first cell is given a TalentCellSc, and
 * refreshes the start screen on closing.
 */
#include "screens/talent_panel.h"

#include "config/cfg_mgr.h"
#include "platform/log.h"
#include "platform/node.h"
#include "screens/start_panel.h"
#include "screens/talent_cell_sc.h"
#include "ui/ui_mgr.h"

void TalentPanel::OnCreate() {
    SlidePanel::OnCreate();
    talentList = node()->GetComponentInChildren<QScrollListSc>(true);
    if (!talentList) {
        vl::Log::Error("TalentPanel: no list");
        return;
    }
    talentList->OnCreate();
    if (talentList->firstCell) talentList->firstCell->AddComponent<TalentCellSc>();
}

void TalentPanel::PopUp() {
    SlidePanel::PopUp();
    if (!talentList) return;
    talentList->dataList.clear();
    // The list gets raw pointers; the config manager keeps ownership of the talents.
    for (const auto& t : CfgMgr::Ins().talentCfgObjs) talentList->dataList.emplace_back(t.get());
    talentList->updateView();
}

void TalentPanel::OnBtnClick() {
    SlidePanel::OnBtnClick();
    // Purchases made here change the diamond balance that the start screen also shows.
    if (curClickBtn && curClickBtn->name() == "CloseBtn")
        if (StartPanel* start = UIMgr::GU<StartPanel>()) start->UpdateView();
}
