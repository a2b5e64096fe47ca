#pragma once
// What the handbook and the monster detail dialog show of one monster kind:
// the coloured name, the figure, base stats, growth per star and the one or
// two skills. Both screens keep the same node names, so they share the
// look-up and the filling here.

#include <array>
#include <string>

#include "platform/image.h"
#include "platform/node.h"
#include "platform/text.h"
#include "ui/three_data_txt_sc.h"

class MonsterObj;
class SkillObj;

class MonsterKindView {
  public:
    // "<color={grade}><b>-{name}-</b></color>\n{tip}": the skill's title in
    // its owner's grade colour, its text on the next line.
    static std::string SkillTitle(const SkillObj& s);
    // The sprite of a monster kind's figure.
    static std::string FigureOf(int monsterId);

    // Finds the nodes under `root` (attaching a ThreeDataTxtSc to each block).
    void Find(vl::Node* root);
    void Show(const MonsterObj& m);

    ThreeDataTxtSc* basicDataTxtSc = nullptr;
    ThreeDataTxtSc* growDataTxtSc = nullptr;
    vl::Text* nameTxt = nullptr;
    std::array<vl::Text*, 2> skillTxts{};
    vl::Node* SkillCell2 = nullptr;
    vl::Image* figure = nullptr;
};
