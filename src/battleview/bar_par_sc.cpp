/*
 * Shows a unit's HP on a slider and a label, looking both up among the children when needed.
 */
#include "battleview/bar_par_sc.h"

#include <string>

#include "battle/battle_unit.h"
#include "platform/node.h"
#include "platform/slider.h"
#include "platform/text.h"

void BarParSc::OnActivate() {
    MSlider = node()->GetComponentInChildren<vl::Slider>(true);
    MText = node()->GetComponentInChildren<vl::Text>(true);
}

void BarParSc::UpdateView(const BattleUnit& bu) {
    // The bar may be refreshed before it was first shown.
    if (!MSlider || !MText) OnActivate();
    // Slider and label are checked separately, so a bar that has just one of them still updates
    // it.
    if (MSlider) MSlider->SetValue(bu.currHpRate());
    if (MText) MText->SetText(std::to_string(bu.currHp) + "/" + std::to_string(bu.hp));
}
