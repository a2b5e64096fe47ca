/*
 * Drives a reusable message dialog with one button to tell or two to ask. A caller fills it with
 * setTxt, sets the callbacks and opens it; a tap then runs the callback that belongs to the
 * button's name.
 */
#include "run/tip_dlg.h"

#include "platform/log.h"
#include "platform/node.h"

namespace {
vl::Text* LabelOf(vl::Node* n) {
    return n ? n->GetComponentInChildren<vl::Text>(true) : nullptr;
}
}  // namespace

void TipDlg::OnCreate() {
    DialogPanel::OnCreate();
    okBtn = node()->Find(OK_BTN_NAME);
    closeBtn = node()->Find(CLOSE_BTN_NAME);
    okTxt = LabelOf(okBtn);
    closeTxt = LabelOf(closeBtn);
    if (vl::Node* n = node()->Find("TitleTxt")) mTitleTxt = n->GetComponent<vl::Text>();
    if (vl::Node* n = node()->Find("ContentTxt")) mContentTxt = n->GetComponent<vl::Text>();
    // Only logs: the code below checks each pointer, so an incomplete layout loses parts of the
    // dialog but does not crash on them.
    if (!okBtn || !closeBtn || !mTitleTxt || !mContentTxt)
        vl::Log::Error("TipDlg: the layout lacks OkBtn, CloseBtn, TitleTxt or ContentTxt");
}

void TipDlg::OnDeactivate() {
    // Keeps a one-time action from running at a later, unrelated message. okCallBack is not
    // cleared here.
    callBack = nullptr;
}

void TipDlg::setTxt(const std::string& TitleTxt, const std::string& ContentTxt,
                    const std::optional<std::string>& btnName, bool confirmUI) {
    if (mTitleTxt) mTitleTxt->SetText(TitleTxt);
    if (mContentTxt) mContentTxt->SetText(ContentTxt);
    // Written for both forms; when confirmUI is set, "取消" replaces it below and btnName has no
    // effect.
    if (closeTxt) closeTxt->SetText(btnName.value_or("确定"));
    if (!okBtn || !closeBtn) return;
    vl::Vec3 p = closeBtn->localPosition();
    if (confirmUI) {
        okBtn->SetLocalScale({1, 1, 1});
        p.x = CONFIRM_CLOSE_X;
        if (closeTxt) closeTxt->SetText("取消");
    } else {
        // The OK button is hidden by zero scale, and the other form sets the scale back to 1, so
        // either form can follow the other.
        okBtn->SetLocalScale({0, 0, 0});
        p.x = 0;
    }
    closeBtn->SetLocalPosition(p);
}

void TipDlg::OnBtnClick() {
    DialogPanel::OnBtnClick();
    if (!curClickBtn) return;
    const std::string& name = curClickBtn->name();
    if (name == CLOSE_BTN_NAME) {
        if (callBack) callBack();
    } else if (name == OK_BTN_NAME) {
        // A copy: the action may open this dialog again and replace it.
        if (auto act = okCallBack) act();
        CloseView();
    }
}
