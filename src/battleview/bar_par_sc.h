#pragma once
// An HP bar: a slider and a "{0}/{1}" label, refreshed from a battle unit.
// The combatant views and the hero screens use it.

#include "platform/component.h"

class BattleUnit;

namespace vl {
class Slider;
class Text;
}  // namespace vl

class BarParSc : public vl::ComponentOf<BarParSc> {
  public:
    BarParSc() = default;
    BarParSc(const BarParSc& o) : vl::ComponentOf<BarParSc>(o) {}

    vl::Slider* MSlider = nullptr;
    vl::Text* MText = nullptr;

    // Finds the first slider and the first label among its children.
    void OnActivate() override;
    // Bar at currHp / hp, label "currHp/hp".
    void UpdateView(const BattleUnit& bu);
};
