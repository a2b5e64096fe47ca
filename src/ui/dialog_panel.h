#pragma once
// A dialog: grows from nothing over a dimming mask (0.4 s, real time), and
// shrinks away (0.2 s, game time) when its "CloseBtn" is tapped or a caller
// runs CloseView. Dialogs live under "Canvas/DialogUI".

#include <any>

#include "ui/base_panel.h"

class DialogPanel : public BasePanel {
public:
    static constexpr const char* BLK_MSK = "BlackMask";
    static constexpr const char* CLOSE_BTN_NAME = "CloseBtn";

    DialogPanel() = default;
    DialogPanel(const DialogPanel& o) : BasePanel(o) {}

    using BasePanel::PopUp;
    // Opens the dialog in front of everything under DialogUI. Subclasses run
    // the base first and then show `obj`.
    virtual void PopUp(std::any obj);
    virtual void CloseView();
    void OnExit() override;
    void OnBtnClick() override;

    vl::Node* backGround = nullptr;
    // Shrinking away after CloseView: what it offered is no longer on offer.
    bool closing() const { return closing_; }

protected:
    bool AcceptsClicks() const override { return !closing_; }

private:
    bool closing_ = false;
};
