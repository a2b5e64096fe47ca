#include "shell/game_components.h"

#include "ads/dog_dlg.h"
#include "battleview/tip_word_sc.h"
#include "platform/component_registry.h"
#include "ui/cell_sc.h"
#include "ui/q_scroll_list_sc.h"
#include "ui/son_txt_sc.h"
#include "ui/star_list_sc.h"
#include "ui/switch_btn_group_sc.h"
#include "ui/three_data_txt_sc.h"
#include "ui/toggle_btn_sc.h"

void RegisterGameComponents() {
    using vl::ComponentRegistry;
    // Lists and their small widgets.
    ComponentRegistry::Register<QScrollListSc>("QScrollListSc");
    ComponentRegistry::Register<CellSc>("CellSc");
    ComponentRegistry::Register<StarListSc>("StarListSc");
    ComponentRegistry::Register<ToggleBtnSc>("ToggleBtnSc");
    ComponentRegistry::Register<SwitchBtnGroupSc>("SwitchBtnGroupSc");
    ComponentRegistry::Register<SonTxtSc>("SonTxtSc");
    ComponentRegistry::Register<ThreeDataTxtSc>("ThreeDataTxtSc");
    // Floating tips and effects.
    ComponentRegistry::Register<TipWordSc>("TipWordSc");
    // Rewarded ads.
    ComponentRegistry::Register<DogDlg>("DogDlg");
}
