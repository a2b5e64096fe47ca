#include "ui/slide_panel.h"

#include "platform/tween.h"
#include "ui/dialog_panel.h"

void SlidePanel::PopUp() {
    BasePanel::PopUp();
    // Opened again mid-slide: start over from the right, and do not let a
    // slide-out that is still running hide the panel afterwards.
    vl::Tween::KillTweensOf(node(), false);
    leaving_ = false;
    node()->SetActive(true);
    outV = vl::Vec3(node()->size().x, 0, 0);
    node()->SetLocalPosition(outV);
    vl::Tween::LocalMoveX(node(), 0, 0.4f).SetEase(vl::Ease::OutExpo).SetIgnoreTimeScale();
}

void SlidePanel::OnBtnClick() {
    BasePanel::OnBtnClick();
    if (!curClickBtn || curClickBtn->name() != DialogPanel::CLOSE_BTN_NAME) return;
    leaving_ = true;
    vl::Tween::LocalMoveX(node(), outV.x, 0.2f)
        .SetEase(vl::Ease::InExpo)
        .SetIgnoreTimeScale()
        .OnComplete([this] {
            leaving_ = false;
            OnExit();
        });
}
