#pragma once
// The result of a run: opened when floor 20 is cleared or the hero falls.
// Pays diamonds by the floor reached and the difficulty (a clear earns a
// bonus and opens the next difficulty), offers to double them with a
// rewarded video and, after a death, a revive with one.
//
// A result settles once: the diamonds are paid, or the hero revives, at most
// once per opening, however often "CloseBtn" is tapped or a video's reward
// is reported.

#include <any>
#include <functional>

#include "platform/node.h"
#include "platform/text.h"
#include "ui/dialog_panel.h"

class PassLvlDlg : public vl::ComponentOf<PassLvlDlg, DialogPanel> {
  public:
    static constexpr const char* kPanelName = "PassLvlDlg";

    PassLvlDlg() = default;
    // A copy is a new dialog: it finds its own children when it is created.
    PassLvlDlg(const PassLvlDlg& o) : vl::ComponentOf<PassLvlDlg, DialogPanel>(o) {}

    vl::Text* succContentTxt = nullptr;
    vl::Text* diamondNum = nullptr;
    vl::Text* failContentTxt = nullptr;
    vl::Text* titleTxt = nullptr;
    vl::Node* reviveBtn = nullptr;
    // Diamonds this result pays.
    int doNum = 0;

    void OnCreate() override;
    using DialogPanel::PopUp;
    // obj: a bool, true for floor 20 cleared, false for the hero's death.
    void PopUp(std::any obj) override;
    void OnBtnClick() override;
    // Pays doNum, ends the run and shows the start screen; saves.
    void getDiamond();

    // True once this opening has paid or revived.
    bool settled() const { return settled_; }

  private:
    // Plays a rewarded video; `reward` runs when the network grants it.
    static void playVdAd(std::function<void()> reward);
    void revive();

    bool settled_ = false;
    // What the run came to: the devoured team, the floor, the monsters beaten.
    vl::Text* summaryTxt_ = nullptr;
    // Counts the openings, so that a reward granted for an earlier result
    // is not taken for this one.
    int opening_ = 0;
};
