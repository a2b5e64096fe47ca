#pragma once
// The star-up choice, opened after devouring the star-giving monster: the
// devoured monsters below five stars, one of which the player gives a star.
// After the gift every cell is locked and the close button appears; closing
// gives the choice bar of the run back.

#include <memory>

#include "battle/hero_unit.h"
#include "battle/monster_obj.h"
#include "platform/button.h"
#include "ui/dialog_panel.h"
#include "ui/q_scroll_list_sc.h"

class ChooseUpStarDlg : public vl::ComponentOf<ChooseUpStarDlg, DialogPanel> {
  public:
    static constexpr const char* kPanelName = "ChooseUpStarDlg";

    ChooseUpStarDlg() = default;
    ChooseUpStarDlg(const ChooseUpStarDlg& o) : vl::ComponentOf<ChooseUpStarDlg, DialogPanel>(o) {}

    void OnCreate() override;
    // `obj` is not used. With no devoured monster below five stars it does
    // not open: it says so and gives the run's choice buttons back.
    void PopUp(std::any obj) override;
    // Shows the tapped monster in the devoured-monster dialog, without its
    // discard button.
    void onCellClk(CellSc* c);
    void AfterUpStar(const MonsterObj& m);
    // Closes, then enables the run's choice buttons again.
    void CloseView() override;

    QScrollListSc* chooseList = nullptr;
    vl::Button* redCloseBtn = nullptr;
    std::shared_ptr<HeroUnit> heroUnit;
};
