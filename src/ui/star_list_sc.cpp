/*
 * Draws a rating as five cells holding true or false, using the list's refresh and its onInit
 * callback to colour each one.
 */
#include "ui/star_list_sc.h"

#include "platform/image.h"
#include "platform/node.h"

void StarListSc::OnCreate() {
    onInit = [this](CellSc* c) { onCellInit(c); };
}

void StarListSc::OnStart() {
    dataList.clear();
    updateStarView();
}

void StarListSc::setStarNum(int n) {
    starNum = n;
    dataList.clear();
    updateStarView();
}

// Appends to dataList, so callers clear it first. With starNum 3 the entries are true, true, true,
// false, false.
void StarListSc::updateStarView() {
    for (int i = 1; i <= 5; ++i) dataList.emplace_back(i <= starNum);
    updateView();
}

void StarListSc::onCellInit(CellSc* c) {
    bool lit = c->dataObj.has_value() && std::any_cast<bool>(c->dataObj);
    vl::Image* img = c->node()->GetComponent<vl::Image>();
    if (!img) img = c->node()->GetComponentInChildren<vl::Image>(true);
    if (img) img->SetColor(*vl::Color::FromHtml(lit ? GOLD : DARK));
}
