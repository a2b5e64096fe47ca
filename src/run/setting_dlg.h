#pragma once
// The settings of a run, opened by the run panel's settings icon: the run's
// difficulty, the battle speed (正常 / 快进), the monster handbook, back to
// the start screen (the run is kept) and abandoning the run after a
// confirmation. The battle is held from the opening until "CloseBtn".

#include <any>

#include "platform/text.h"
#include "ui/dialog_panel.h"

class TipDlg;
class ToggleBtnSc;

class SaveData;

class SettingDlg : public vl::ComponentOf<SettingDlg, DialogPanel> {
  public:
    static constexpr const char* kPanelName = "SettingDlg";
    static inline const std::string NORMAL_SPEED_TXT = "正常";
    static inline const std::string FAST_SPEED_TXT = "快进";

    SettingDlg() = default;
    // A copy is a new dialog: it finds its own children when it is created.
    SettingDlg(const SettingDlg& o) : vl::ComponentOf<SettingDlg, DialogPanel>(o) {}

    vl::Text* diffTxt = nullptr;
    TipDlg* tipDlg = nullptr;

    void OnCreate() override;
    using DialogPanel::PopUp;
    // Holds the battle and shows the run's difficulty; obj is not used.
    void PopUp(std::any obj) override;
    // A speed toggle was switched on: its label says which speed.
    void isOnAct(ToggleBtnSc* t);
    void OnBtnClick() override;

    // Ends the run without reward (after the confirmation) and shows the
    // start screen. The record is written at the next save.
    void Abandon();
    // Clears the run's fields of the save record, the floor's wish undone
    // first; the permanent fields stay. Does not save.
    static void ResetLvlDt();
    // The run fields of the record back to "no run"; the permanent ones stay.
    static void ClearRunFields(SaveData& s);
};
