/*
 * Fills a list by position: entry i goes to child i, and a missing child is cloned from the
 * template. Callers fill dataList and set the callbacks, then call updateView, which hides the
 * previous cells and rebuilds viewList.
 */
#include "ui/q_scroll_list_sc.h"

#include "platform/log.h"
#include "platform/node.h"

void QScrollListSc::OnCreate() { firstCell = node()->child(0); }

void QScrollListSc::OnActivate() {
    firstCell = node()->child(0);
    for (int i = 0; i < node()->childCount(); ++i) node()->child(i)->SetActive(false);
}

void QScrollListSc::updateView() {
    for (CellSc* c : viewList)
        if (c) c->node()->SetActive(false);
    viewList.clear();
    // A list refreshed before it was ever shown has not taken its template yet.
    if (!firstCell) firstCell = node()->child(0);
    // With 3 children and 5 entries, rows 0 to 2 are reused and two are cloned.
    for (size_t i = 0; i < dataList.size(); ++i) {
        vl::Node* row = node()->child(static_cast<int>(i));
        if (!row) {
            if (!firstCell) {
                vl::Log::Error("QScrollListSc: list '" + node()->Path() + "' has no template cell");
                return;
            }
            row = firstCell->Clone(node());
        }
        row->SetActive(true);
        CellSc* cell = row->GetComponent<CellSc>();
        if (!cell) {
            vl::Log::Error("QScrollListSc: row '" + row->Path() + "' has no cell component");
            // The row is left out of viewList too, so cells after it sit one index lower there
            // than their data in dataList.
            continue;
        }
        // Both callbacks are set before init, which calls onInit at once.
        cell->onInit = onInit;
        cell->onClk = onCellClk;
        cell->init(dataList[i]);
        viewList.push_back(cell);
    }
}
