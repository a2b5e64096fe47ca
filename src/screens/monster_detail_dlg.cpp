#include "screens/monster_detail_dlg.h"

#include "config/cfg_mgr.h"
#include "platform/log.h"
#include "run/map_panel.h"
#include "ui/ui_mgr.h"

void MonsterDetailDlg::OnCreate() {
    DialogPanel::OnCreate();
    view.Find(node());
}

void MonsterDetailDlg::PopUp(std::any obj) {
    DialogPanel::PopUp(obj);
    if (MapPanel* map = UIMgr::GU<MapPanel>()) map->SetPause(true);
    const int* id = std::any_cast<int>(&obj);
    data = id ? findVwObj(*id) : nullptr;
    if (!data) {
        vl::Log::Error("MonsterDetailDlg: no monster kind " + (id ? std::to_string(*id) : std::string("(not an id)")));
        return;
    }
    view.Show(*data);
}

void MonsterDetailDlg::OnBtnClick() {
    DialogPanel::OnBtnClick();
    if (!curClickBtn || curClickBtn->name() != CLOSE_BTN_NAME) return;
    // Releasing the pause performs a blow that was held meanwhile, once, and
    // forgets it, so that a later release does not start a second chain.
    if (MapPanel* map = UIMgr::GU<MapPanel>()) map->SetPause(false);
}

std::shared_ptr<MonsterViewObj> MonsterDetailDlg::findVwObj(int id) {
    for (const std::shared_ptr<MonsterViewObj>& m : CfgMgr::Ins().monsterViews)
        if (m && m->Id == id) return m;
    return nullptr;
}
