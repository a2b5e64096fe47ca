#pragma once
// One devour slot of the hero panel: the monster held there (figure, name,
// stars, what it adds, its unlocked skills) or the empty-slot text. Tapping a
// filled slot opens the devoured-monster dialog.

#include <memory>

#include "battle/monster_obj.h"
#include "platform/image.h"
#include "platform/node.h"
#include "platform/text.h"
#include "ui/cell_sc.h"
#include "ui/star_list_sc.h"

class MonsterObjCellSc : public vl::ComponentOf<MonsterObjCellSc, CellSc> {
  public:
    static constexpr const char* EMPTY_TIP = "这个位置为空";

    MonsterObjCellSc() = default;
    MonsterObjCellSc(const MonsterObjCellSc& o) : vl::ComponentOf<MonsterObjCellSc, CellSc>(o) {}

    void OnCreate() override;
    // Every showing starts blank: both views hidden, no skill names.
    void OnActivate() override;
    // `obj`: a std::shared_ptr<MonsterObj>, null (or empty) for an empty slot.
    void init(std::any obj) override;
    void OnCellClick() override;

    vl::Node* mEmptyTxt = nullptr;
    vl::Node* mMonsterView = nullptr;
    vl::Text* mNameTxt = nullptr;
    vl::Text* mAddHpTxt = nullptr;
    vl::Text* mAddApTxt = nullptr;
    vl::Text* mAddDpTxt = nullptr;
    vl::Text* mSkill_1Txt = nullptr;
    vl::Text* mSkill_2Txt = nullptr;
    StarListSc* starListSc = nullptr;
    vl::Image* mFigure = nullptr;
    std::shared_ptr<MonsterObj> data;
};
