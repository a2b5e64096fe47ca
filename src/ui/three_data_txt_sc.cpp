/*
 * Finds three labels by node name and writes numbers into them, skipping a label that is missing.
 */
#include "ui/three_data_txt_sc.h"

#include <string>

#include "platform/node.h"

namespace {
vl::Text* LabelOf(vl::Node* root, const char* name) {
    vl::Node* n = root->Find(name);
    if (!n) n = root->FindDeep(name);
    return n ? n->GetComponentInChildren<vl::Text>(true) : nullptr;
}
}  // namespace

void ThreeDataTxtSc::OnCreate() {
    mHpDtTxt = LabelOf(node(), "HpDtTxt");
    mApDtTxt = LabelOf(node(), "ApDtTxt");
    mDpDtTxt = LabelOf(node(), "DpDtTxt");
}

void ThreeDataTxtSc::SetTxt(int ap, int dp, int hp) {
    // The hit-point label stands for all three: while it is null, the whole lookup is repeated.
    if (!mHpDtTxt) OnCreate();
    if (mHpDtTxt) mHpDtTxt->SetText(std::to_string(hp));
    if (mDpDtTxt) mDpDtTxt->SetText(std::to_string(dp));
    if (mApDtTxt) mApDtTxt->SetText(std::to_string(ap));
}
