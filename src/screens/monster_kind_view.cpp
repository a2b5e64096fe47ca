/*
 * Turns a monster kind into label texts, sprite names and stat blocks. Find caches the widgets
 * below a root node and has to run before Show, which fills whatever was found. The two static
 * helpers need no instance, so other screens call FigureOf directly.
 */
#include "screens/monster_kind_view.h"

#include "battle/monster_obj.h"
#include "battle/skill_obj.h"
#include "config/the_utils.h"

namespace {

ThreeDataTxtSc* BlockOn(vl::Node* n) {
    if (!n) return nullptr;
    if (auto* b = n->GetComponent<ThreeDataTxtSc>()) return b;
    return n->AddComponent<ThreeDataTxtSc>();
}

vl::Text* LabelAt(vl::Node* root, const char* path) {
    vl::Node* n = root->Find(path);
    return n ? n->GetComponent<vl::Text>() : nullptr;
}

}  // namespace

// The grade must be a valid index into the colour table: at() throws std::out_of_range otherwise,
// also for a negative grade, which the cast turns into a huge index.
std::string MonsterKindView::SkillTitle(const SkillObj& s) {
    const std::string col(TheUtils::COLOR_BY_LVL.at(static_cast<std::size_t>(s.lvlOrder)));
    return "<color=" + col + "><b>-" + s.skillName + "-</b></color>\n" + s.tip;
}

std::string MonsterKindView::FigureOf(int monsterId) {
    return "monster_" + std::to_string(monsterId);
}

// `root` must not be null. Labels and blocks that are missing become null pointers, which Show
// skips.
void MonsterKindView::Find(vl::Node* root) {
    basicDataTxtSc = BlockOn(root->Find("basicDataTxtSc"));
    growDataTxtSc = BlockOn(root->Find("growDataTxtSc"));
    nameTxt = LabelAt(root, "nameTxt");
    skillTxts = {LabelAt(root, "Skill/SkillCell1/SkillTxt"), LabelAt(root, "Skill/SkillCell2/SkillTxt")};
    SkillCell2 = root->Find("Skill/SkillCell2");
    if (vl::Node* f = root->Find("Figure")) figure = f->GetComponent<vl::Image>();
}

void MonsterKindView::Show(const MonsterObj& m) {
    if (nameTxt) nameTxt->SetText(m.colName());
    if (figure) figure->SetSprite(FigureOf(m.Id));
    if (basicDataTxtSc) basicDataTxtSc->SetTxt(m.atkPoint, m.defPoint, m.hp);
    if (growDataTxtSc) growDataTxtSc->SetTxt(m.apAdd, m.dpAdd, m.hpAdd);
    // The first row has no cell node to hide, so a missing skill blanks its text.
    if (skillTxts[0]) skillTxts[0]->SetText(m.handBookSkills[0] ? SkillTitle(*m.handBookSkills[0]) : "");
    const bool second = m.handBookSkills[1] != nullptr;
    // The whole second cell is hidden for a kind with one skill, so its old text can stay without
    // being seen.
    if (SkillCell2) SkillCell2->SetActive(second);
    if (second && skillTxts[1]) skillTxts[1]->SetText(SkillTitle(*m.handBookSkills[1]));
}
