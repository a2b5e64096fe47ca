/*
 * Formats one skill of the hero into a single rich-text label.
 */
#include "screens/skill_view_cell_sc.h"

#include <memory>

#include "battle/skill_obj.h"
#include "config/the_utils.h"
#include "platform/node.h"

void SkillViewCellSc::OnCreate() { txt = node()->GetComponentInChildren<vl::Text>(true); }

void SkillViewCellSc::init(std::any obj) {
    CellSc::init(obj);
    // Covers an init that comes before OnCreate.
    if (!txt) OnCreate();
    const auto* s = std::any_cast<std::shared_ptr<SkillObj>>(&obj);
    // A payload of another type or a null skill leaves the label's text as it was.
    if (!txt || !s || !*s) return;
    const SkillObj& k = **s;
    // at() throws if the grade is outside the colour table.
    const std::string col(TheUtils::COLOR_BY_LVL.at(static_cast<std::size_t>(k.lvlOrder)));
    txt->SetText("<color=" + col + "><b>-" + k.skillName + "【" + k.ownerName + "】-</b></color>\n" + k.tip);
}
