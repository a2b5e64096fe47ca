#pragma once
// The talent screen: a slide panel listing the four talents, permanent
// bonuses bought level by level with diamonds.

#include "ui/q_scroll_list_sc.h"
#include "ui/slide_panel.h"

class TalentPanel : public vl::ComponentOf<TalentPanel, SlidePanel> {
public:
    static constexpr const char* kPanelName = "TalentPanel";

    TalentPanel() = default;
    TalentPanel(const TalentPanel& o) : vl::ComponentOf<TalentPanel, SlidePanel>(o) {}

    void OnCreate() override;
    // Slides in with the cells rebuilt from the stored levels.
    void PopUp() override;
    void OnBtnClick() override;

    QScrollListSc* talentList = nullptr;
};
