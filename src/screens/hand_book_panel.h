#pragma once
// The monster handbook: every kind of the monster table in a list of chips,
// and for the chip tapped last its coloured name, figure, base stats, growth
// per star and skills. Opened from the start screen and from the settings of
// a run; it moves itself onto the dialog layer so that it covers the run.
// Each opening starts again from the first kind, scrolled to the top.

#include "platform/toggle.h"
#include "screens/monster_kind_view.h"
#include "ui/q_scroll_list_sc.h"
#include "ui/slide_panel.h"

class HandBookPanel : public vl::ComponentOf<HandBookPanel, SlidePanel> {
  public:
    static constexpr const char* kPanelName = "HandBookPanel";
    // The list's content node. The engine's scroll view moves the child of
    // its viewport named "Content".
    static constexpr const char* LIST_PATH = "Scroll View/Viewport/Content";
    // Seconds of real time before the panel joins the dialog layer, and
    // before a new opening scrolls the list to its top.
    static constexpr float TO_DIALOG_LAYER_DELAY = 0.02f;
    static constexpr float SCROLL_TOP_DELAY = 0.1f;

    HandBookPanel() = default;
    HandBookPanel(const HandBookPanel& o) : vl::ComponentOf<HandBookPanel, SlidePanel>(o) {}

    void OnCreate() override;
    void PopUp() override;
    // Shows the kind of the tapped cell.
    void onClk(CellSc* c);

    QScrollListSc* btnContent = nullptr;
    vl::Toggle* currTog = nullptr;
    MonsterKindView view;
};
