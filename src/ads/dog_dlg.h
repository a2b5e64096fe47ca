#pragma once
// The diamond gift, opened from the start screen's ad button: one rewarded
// video for 666 diamonds.
//
// The message dialog for a failed grant is reached through the hook below,
// which the message dialog's code sets; while it is unset the message is a
// floating tip.

#include <functional>
#include <string>

#include "ui/dialog_panel.h"

class DogDlg : public vl::ComponentOf<DogDlg, DialogPanel> {
  public:
    static constexpr const char* kPanelName = "DogDlg";
    static constexpr const char* WATCH_BTN = "watchBtn";
    static constexpr int GIFT_DIAMOND = 666;

    DogDlg() = default;
    DogDlg(const DogDlg& o) : vl::ComponentOf<DogDlg, DialogPanel>(o) {}

    // After the base handling (which closes the dialog for "CloseBtn"),
    // "watchBtn" asks for a video with addDo as its reward.
    void OnBtnClick() override;
    // Grants the gift: +666 diamonds, refreshes the start screen, tips, closes
    // the dialog, hides the ad button, saves. When any step after the credit
    // fails, the rest of them is skipped and a message says the reward will
    // be there after a restart; the credit stays (once) and the save still runs.
    void addDo();

    // Opens the one-button message dialog (TipDlg::setTxt(title, text) then PopUp).
};
