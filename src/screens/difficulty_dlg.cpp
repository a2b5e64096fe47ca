/*
 * Prepares a list whose template cell gets a DiffCellSc once, and hands it the difficulty numbers
 * at each opening, so the locks are worked out afresh.
 */
#include "screens/difficulty_dlg.h"

#include "platform/log.h"
#include "platform/node.h"
#include "screens/diff_cell_sc.h"

void DifficultyDlg::OnCreate() {
    DialogPanel::OnCreate();
    vl::Node* n = node()->Find("list");
    list = n ? n->GetComponent<QScrollListSc>() : nullptr;
    if (!list) {
        vl::Log::Error("DifficultyDlg: no list at \"list\"");
        return;
    }
    list->OnCreate();
    if (list->firstCell) list->firstCell->AddComponent<DiffCellSc>();
}

void DifficultyDlg::PopUp(std::any obj) {
    DialogPanel::PopUp(std::move(obj));
    if (!list) return;
    // The values must be plain int, the type DiffCellSc::init unpacks.
    list->dataList = {1, 2, 3};
    list->updateView();
}
