#pragma once
// One devoured monster up close: its base stats, its growth per star, what it
// adds to the hero now, its stars and its two skills (a locked one under its
// cover), with a button that discards it after a confirmation. Opened from a
// filled slot of the hero panel, and from the star-up choice, which hides the
// discard button.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "battle/monster_obj.h"
#include "platform/image.h"
#include "platform/text.h"
#include "screens/mnst_dlg_skill_sc.h"
#include "ui/dialog_panel.h"
#include "ui/star_list_sc.h"
#include "ui/three_data_txt_sc.h"

class MonsterDlg : public vl::ComponentOf<MonsterDlg, DialogPanel> {
  public:
    static constexpr const char* kPanelName = "MonsterDlg";
    static constexpr const char* DEL_TITLE = "废弃吞噬物";

    MonsterDlg() = default;
    MonsterDlg(const MonsterDlg& o) : vl::ComponentOf<MonsterDlg, DialogPanel>(o) {}

    void OnCreate() override;
    // `obj`: the std::shared_ptr<MonsterObj> to show.
    void PopUp(std::any obj) override;
    void OnBtnClick() override;
    // The confirmed discard: empties the slot in the save record and rebuilds
    // the hero and the hero panel.
    void del();
    // The text of the confirmation for the monster shown.
    std::string delContent() const;

    std::shared_ptr<MonsterObj> data;
    ThreeDataTxtSc* basicDataTxtSc = nullptr;
    ThreeDataTxtSc* growDataTxtSc = nullptr;
    ThreeDataTxtSc* supplyDataTxtSc = nullptr;
    StarListSc* starListSc = nullptr;
    vl::Text* mNameTxt = nullptr;
    vl::Text* mSkillNum = nullptr;
    std::array<MnstDlgSkillSc*, 2> skillScs{};
    vl::Node* delBtn = nullptr;
    vl::Image* mFigure = nullptr;
};
