#pragma once
// One entry of the handbook's list of monster kinds: the kind's coloured
// name on a chip whose toggle marks the entry shown below.

#include <memory>

#include "battle/monster_view_obj.h"
#include "platform/text.h"
#include "ui/cell_sc.h"

class ChooseCell : public vl::ComponentOf<ChooseCell, CellSc> {
  public:
    ChooseCell() = default;
    ChooseCell(const ChooseCell& o) : vl::ComponentOf<ChooseCell, CellSc>(o) {}

    void OnCreate() override;
    // `obj` must hold a std::shared_ptr<MonsterViewObj>; anything else is
    // logged and leaves the cell empty.
    void init(std::any obj) override;

    vl::Text* mText = nullptr;
    std::shared_ptr<MonsterViewObj> data;
};
