#pragma once
// The monster met in a fight, as the handbook shows it: opened by tapping the
// monster on the run screen. The fight holds its next blow while the dialog
// is open and goes on when it is closed.

#include <memory>

#include "battle/monster_view_obj.h"
#include "screens/monster_kind_view.h"
#include "ui/dialog_panel.h"

class MonsterDetailDlg : public vl::ComponentOf<MonsterDetailDlg, DialogPanel> {
  public:
    static constexpr const char* kPanelName = "MonsterDetailDlg";

    MonsterDetailDlg() = default;
    MonsterDetailDlg(const MonsterDetailDlg& o) : vl::ComponentOf<MonsterDetailDlg, DialogPanel>(o) {}

    void OnCreate() override;
    // `obj`: the monster table Id (int) of the kind to show.
    void PopUp(std::any obj) override;
    void OnBtnClick() override;
    // The handbook entry of kind `id`, or null.
    static std::shared_ptr<MonsterViewObj> findVwObj(int id);

    std::shared_ptr<MonsterViewObj> data;
    MonsterKindView view;
};
