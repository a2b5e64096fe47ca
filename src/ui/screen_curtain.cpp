#include "ui/screen_curtain.h"

#include "platform/image.h"
#include "platform/node.h"
#include "platform/tween.h"
#include "ui/dialog_panel.h"
#include "ui/ui_mgr.h"

namespace {
bool AnyDialogClosing() {
    for (const auto& [key, panel] : UIMgr::Ins().uiCacheDics)
        if (auto* d = dynamic_cast<DialogPanel*>(panel); d && d->closing()) return true;
    return false;
}
}  // namespace

ScreenCurtain* ScreenCurtain::Current() {
    // Found in the scene the UI manager is bound to, so that it goes with it.
    vl::Node* canvas = UIMgr::Ins().canvasTf;
    vl::Node* n = canvas ? canvas->Find("Curtain") : nullptr;
    return n ? n->GetComponent<ScreenCurtain>() : nullptr;
}

void ScreenCurtain::OnCreate() {
    img_ = node()->GetComponent<vl::Image>();
    if (img_) {
        img_->SetRaycastTarget(false);
        img_->SetAlpha(0);
    }
}

void ScreenCurtain::CoverWhileDialogsClose() {
    if (!img_ || !AnyDialogClosing()) return;
    waiting_ = true;
    vl::Tween::KillTweensOf(node());
    img_->SetAlpha(1);
}

bool ScreenCurtain::covering() const {
    return img_ && img_->alpha() > 0;
}

void ScreenCurtain::OnUpdate() {
    // While a dialog closes its tween keeps the frames coming; the lift is
    // a tween of its own, so an idle window still draws it to the end.
    if (!img_ || !waiting_ || AnyDialogClosing()) return;
    waiting_ = false;
    vl::Tween::Fade(img_, 0, LIFT_TIME).SetIgnoreTimeScale();
}
