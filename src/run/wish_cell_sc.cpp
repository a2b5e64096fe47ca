/*
 * Shows one wish of the pool and, when its button is tapped, writes its id into the save record
 * and has ChooseWishDlg carry out the choice.
 */
#include "run/wish_cell_sc.h"

#include "config/the_utils.h"
#include "config/wish_config.h"
#include "platform/node.h"
#include "run/choose_wish_dlg.h"
#include "shell/save_data.h"
#include "ui/ui_mgr.h"

void WishCellSc::OnCreate() {
    if (vl::Node* n = node()->Find("nameTxt")) nameTxt = n->GetComponent<vl::Text>();
    if (vl::Node* n = node()->Find("tip")) tip = n->GetComponent<vl::Text>();
}

void WishCellSc::init(std::any obj) {
    CellSc::init(std::move(obj));
    InitInnerBtn();
    // Read from dataObj, so CellSc::init has to run first. The cast throws if the cell was given
    // another type; a null row leaves the labels unchanged.
    data = std::any_cast<const WishConfig*>(dataObj);
    if (!data) return;
    if (nameTxt) nameTxt->SetText(TheUtils::GetColStr(data->wName, data->lvl));
    if (tip) tip->SetText(data->tip);
}

void WishCellSc::OnInnerBtnClk() {
    CellSc::OnInnerBtnClk();
    ChooseWishDlg* dlg = UIMgr::GU<ChooseWishDlg>();
    // The dialog shrinking away takes no second choice.
    if (!data || !dlg || dlg->wList.empty()) return;
    // Neither call below is given the wish, so the record must name it before they run.
    SaveData::Ins().wishId = data->Id;
    dlg->LaunchWish();
    dlg->ChooseOneWish();
}
