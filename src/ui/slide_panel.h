#pragma once
// A panel that slides in from one panel width to the right (0.4 s, real
// time) and slides back out when its "CloseBtn" is tapped (0.2 s).

#include "platform/math_types.h"
#include "ui/base_panel.h"

class SlidePanel : public BasePanel {
public:
    SlidePanel() = default;
    SlidePanel(const SlidePanel& o) : BasePanel(o) {}

    void PopUp() override;
    void OnBtnClick() override;

    vl::Vec3 outV;

protected:
    bool AcceptsClicks() const override { return !leaving_; }

private:
    bool leaving_ = false;
};
