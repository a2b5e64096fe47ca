/*
 * Runs a list cell's cycle: init stores the data, shows the cell and calls onInit, a tap calls
 * onClk, and deactivation strips the button's listeners.
 */
#include "ui/cell_sc.h"

#include "platform/node.h"
#include "shell/some_utils.h"

void CellSc::InitInnerBtn() {
    innerBtn = node()->GetComponentInChildren<vl::Button>(false);
    if (innerBtn) innerBtn->AddListener([this] { OnInnerBtnClk(); });
}

void CellSc::OnInnerBtnClk() {
    if (innerBtn) SomeUtils::BtnClkEff(innerBtn->node());
}

// dataObj is set first because the onInit callback reads it, as StarListSc::onCellInit does.
void CellSc::init(std::any obj) {
    dataObj = std::move(obj);
    node()->SetActive(true);
    if (onInit) onInit(this);
}

void CellSc::OnDeactivate() {
    // A cell without a button is fine: there is nothing to clear.
    if (auto* b = node()->GetComponentInChildren<vl::Button>(true)) b->RemoveAllListeners();
    node()->SetActive(false);
}

void CellSc::OnCellClick() {
    if (onClk) onClk(this);
}
