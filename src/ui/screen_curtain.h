#pragma once
// A curtain of the night colour between the full screens and the dialogs.
// When a full screen opens while a dialog is still shrinking away (the
// difficulty choice starting a run, the result dialog going back to the
// start screen), the curtain hides the new screen until every closing dialog
// has finished closing, then lifts. It is only drawn: it takes no taps and
// changes nothing a screen does, so the screen behind it is already live
// (and a script or a quick finger may tap it) while it lifts.

#include "platform/component.h"

namespace vl {
class Image;
}

class ScreenCurtain : public vl::ComponentOf<ScreenCurtain> {
  public:
    // Seconds (real time) of the lift once the dialogs are closed.
    static constexpr float LIFT_TIME = 0.2f;

    // The curtain of the UI manager's scene, or null before it has one.
    static ScreenCurtain* Current();

    void OnCreate() override;
    void OnUpdate() override;

    // Covers the full screens now if a dialog is closing; otherwise nothing.
    void CoverWhileDialogsClose();
    // Drawn at all (covering, or lifting).
    bool covering() const;

  private:
    vl::Image* img_ = nullptr;
    bool waiting_ = false;  // a dialog is still closing
};
