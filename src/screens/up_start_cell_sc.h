#pragma once
// One devoured monster in the star-up choice: its coloured name, its stars
// and a button that gives it one star. Tapping the cell elsewhere shows the
// monster in the devoured-monster dialog.

#include <memory>

#include "battle/monster_obj.h"
#include "platform/image.h"
#include "platform/text.h"
#include "ui/cell_sc.h"
#include "ui/star_list_sc.h"

class UpStartCellSc : public vl::ComponentOf<UpStartCellSc, CellSc> {
  public:
    UpStartCellSc() = default;
    UpStartCellSc(const UpStartCellSc& o) : vl::ComponentOf<UpStartCellSc, CellSc>(o) {}

    void OnCreate() override;
    // A cell shown again may give a star again.
    void OnActivate() override;
    // `obj`: the std::shared_ptr<MonsterObj> to offer.
    void init(std::any obj) override;
    // Opens or closes the cell's button (a closed one is dimmed).
    void SetOpen(bool open);
    // Gives the star: the monster rises, the hero is rebuilt, the choice ends.
    void OnInnerBtnClk() override;

    vl::Text* nameTxt = nullptr;
    StarListSc* starList = nullptr;
    vl::Image* mFigure = nullptr;
    std::shared_ptr<MonsterObj> data;
};
