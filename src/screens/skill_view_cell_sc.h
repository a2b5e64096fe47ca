#pragma once
// One skill the hero holds, on the hero panel's skill tab: its bold name
// and, in 【】, who gives it, in the giver's grade colour, then its text.

#include "platform/text.h"
#include "ui/cell_sc.h"

class SkillViewCellSc : public vl::ComponentOf<SkillViewCellSc, CellSc> {
  public:
    SkillViewCellSc() = default;
    SkillViewCellSc(const SkillViewCellSc& o) : vl::ComponentOf<SkillViewCellSc, CellSc>(o) {}

    void OnCreate() override;
    // `obj`: a std::shared_ptr<SkillObj>.
    void init(std::any obj) override;

    vl::Text* txt = nullptr;
};
