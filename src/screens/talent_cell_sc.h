#pragma once
// One talent of the talent screen: name and level, the current effect and
// the next level's, and the level-up button with the next level's price.

#include <any>

#include "config/talent_cfg_obj.h"
#include "platform/image.h"
#include "platform/node.h"
#include "platform/text.h"
#include "ui/cell_sc.h"

class TalentCellSc : public vl::ComponentOf<TalentCellSc, CellSc> {
public:
    TalentCellSc() = default;
    // A copy finds its own children when it is created.
    TalentCellSc(const TalentCellSc& o) : vl::ComponentOf<TalentCellSc, CellSc>(o) {}

    void OnCreate() override;
    // obj: the talent object (TalentCfgObj*).
    void init(std::any obj) override;
    void updateView();
    // Buys the next level.
    void OnInnerBtnClk() override;

    vl::Text* tName = nullptr;
    vl::Text* tip = nullptr;
    vl::Text* price = nullptr;
    vl::Image* diamondIco = nullptr;
    vl::Node* lvlUpBtn = nullptr;
    // "已满级" in the button's place at the top level.
    vl::Node* maxTxt = nullptr;
    TalentCfgObj* data = nullptr;
};
