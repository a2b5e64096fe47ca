/*
 * Fills the catalogue list once at creation and reuses it at each opening. A chip tap reaches
 * onClk through the list's callback, and onClk hands the cell's record to the shared detail view.
 * Two steps run later on timers: the move to the dialog layer after creation, and the scroll to
 * the top after each opening.
 */
#include "screens/hand_book_panel.h"

#include "battle/monster_view_obj.h"
#include "config/cfg_mgr.h"
#include "platform/scroll_view.h"
#include "screens/choose_cell.h"
#include "shell/some_utils.h"
#include "ui/ui_mgr.h"

void HandBookPanel::OnCreate() {
    SlidePanel::OnCreate();
    if (vl::Node* n = node()->Find(LIST_PATH)) btnContent = n->GetComponent<QScrollListSc>();
    if (btnContent) {
        // The catalogue never changes, so the data is set once.
        for (const std::shared_ptr<MonsterViewObj>& m : CfgMgr::Ins().monsterViews) btnContent->dataList.emplace_back(m);
        btnContent->OnCreate();
        if (vl::Node* tpl = btnContent->firstCell) {
            // A template that already carries a cell component keeps it; a second one would
            // compete for the same chip.
            if (!tpl->GetComponent<CellSc>()) tpl->AddComponent<ChooseCell>();
            currTog = tpl->GetComponent<vl::Toggle>();
        }
    }
    view.Find(node());
    // Drawn over the run's screens and their dialogs once it is on the
    // dialog layer (the settings of a run open it).
    SomeUtils::WaitTimeCall(
        TO_DIALOG_LAYER_DELAY,
        [id = node()->id()] {
            vl::Node* n = vl::Node::FromId(id);
            UIMgr& mgr = UIMgr::Ins();
            if (n && mgr.dialogUI && n->parent() != mgr.dialogUI) n->SetParent(mgr.dialogUI, false);
        },
        true);
}

void HandBookPanel::PopUp() {
    SlidePanel::PopUp();
    if (!btnContent) return;
    btnContent->onCellClk = [this](CellSc* c) { onClk(c); };
    btnContent->updateView();
    node()->SetAsLastSibling();
    SomeUtils::WaitTimeCall(
        SCROLL_TOP_DELAY,
        [id = node()->id(), this] {
            // The id test must come first: btnContent is read through the captured this, which is
            // valid only while the node exists.
            if (!vl::Node::FromId(id) || !btnContent) return;
            if (vl::Node* vp = btnContent->node()->parent())
                if (auto* sv = vp->GetComponent<vl::ScrollView>()) sv->SetOffset({0, 0});
        },
        true);
    if (currTog) currTog->SetIsOn(true);
    // Called directly, so the details match the first chip without waiting for a tap.
    if (!btnContent->viewList.empty()) onClk(btnContent->viewList.front());
}

void HandBookPanel::onClk(CellSc* c) {
    auto* cell = dynamic_cast<ChooseCell*>(c);
    if (cell && cell->data) view.Show(*cell->data);
}
