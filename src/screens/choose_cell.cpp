/*
 * Fills one handbook entry with its monster kind's coloured name, or blanks it and logs when given
 * anything else.
 */
#include "screens/choose_cell.h"

#include "platform/log.h"
#include "platform/node.h"

void ChooseCell::OnCreate() {
    if (vl::Node* n = node()->Find("mText")) mText = n->GetComponent<vl::Text>();
}

void ChooseCell::init(std::any obj) {
    CellSc::init(obj);
    data.reset();
    // The pointer form of any_cast gives null on a wrong type instead of throwing; an empty
    // shared_ptr ends in the same error branch.
    if (auto* m = std::any_cast<std::shared_ptr<MonsterViewObj>>(&obj)) data = *m;
    if (!data) {
        vl::Log::Error("ChooseCell: '" + node()->Path() + "' was given something that is not a monster kind");
        if (mText) mText->SetText("");
        return;
    }
    // Finds the label now if init runs before OnCreate.
    if (!mText) OnCreate();
    if (mText) mText->SetText(data->colName());
}
