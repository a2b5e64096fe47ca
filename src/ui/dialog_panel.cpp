/*
 * Opens and closes a dialog together with a mask borrowed from the UI pool. PopUp clears what an
 * earlier opening left, then grows the node from scale 0; CloseView shrinks it and has OnExit hide
 * it and return the mask. closing_ spans the shrink and blocks both clicks and a second close.
 */
#include "ui/dialog_panel.h"

#include "platform/pool.h"
#include "platform/tween.h"
#include "ui/ui_mgr.h"

void DialogPanel::PopUp(std::any /*obj*/) {
    UIMgr& mgr = UIMgr::Ins();
    // Opening again while open or closing: the old mask goes back first, and
    // a close still running must not hide the dialog afterwards.
    vl::Tween::KillTweensOf(node(), false);
    closing_ = false;
    if (backGround && mgr.uiPool && mgr.uiPool->IsSpawned(backGround)) mgr.uiPool->Despawn(backGround);
    backGround = nullptr;

    if (mgr.uiPool && mgr.dialogUI) {
        backGround = mgr.uiPool->Spawn(BLK_MSK, mgr.dialogUI);
        if (backGround) {
            backGround->SetAsLastSibling();
            backGround->SetLocalPosition({0, 0, 0});
            backGround->SetActive(true);
        }
    }
    node()->SetActive(true);
    node()->SetLocalPosition({0, 0, 0});
    // Comes after the mask's own SetAsLastSibling, so the dialog ends up in front of it.
    node()->SetAsLastSibling();
    node()->SetLocalScale({0, 0, 0});
    vl::Tween::Scale(node(), 1.0f, 0.4f).SetEase(vl::Ease::OutExpo).SetIgnoreTimeScale();
}

void DialogPanel::CloseView() {
    if (closing_) return;
    closing_ = true;
    vl::Tween::Scale(node(), 0.0f, 0.2f).SetEase(vl::Ease::OutBounce).OnComplete([this] { OnExit(); });
}

void DialogPanel::OnExit() {
    // OnExit can also be called directly, as DestoryPanel does; a shrink still running must not
    // call it again later.
    vl::Tween::KillTweensOf(node(), false);
    closing_ = false;
    BasePanel::OnExit();
    UIMgr& mgr = UIMgr::Ins();
    if (backGround && mgr.uiPool && mgr.uiPool->IsSpawned(backGround)) mgr.uiPool->Despawn(backGround);
    backGround = nullptr;
}

void DialogPanel::OnBtnClick() {
    BasePanel::OnBtnClick();
    if (curClickBtn && curClickBtn->name() == CLOSE_BTN_NAME) CloseView();
}
