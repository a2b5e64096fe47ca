#pragma once
// The difficulty choice, opened by the start button when no run is in
// progress. Lists the three difficulties; choosing an open one starts a run.

#include <any>

#include "ui/dialog_panel.h"
#include "ui/q_scroll_list_sc.h"

class DifficultyDlg : public vl::ComponentOf<DifficultyDlg, DialogPanel> {
public:
    static constexpr const char* kPanelName = "DifficultyDlg";

    DifficultyDlg() = default;
    DifficultyDlg(const DifficultyDlg& o) : vl::ComponentOf<DifficultyDlg, DialogPanel>(o) {}

    void OnCreate() override;
    using DialogPanel::PopUp;
    // obj is not used: the locks follow SaveData::passDiffNum.
    void PopUp(std::any obj) override;

    QScrollListSc* list = nullptr;
};
