/*
 * Enters the game's component types in the platform's registry, each under a string equal to its
 * class name. GameScene::Build calls this once the canvas layers exist and before it creates the
 * GameMain node, so the names are in place when that node's components start up.
 */
#include "shell/game_components.h"

#include "ads/dog_dlg.h"
#include "battleview/tip_word_sc.h"
#include "platform/component_registry.h"
#include "screens/choose_hero_panel.h"
#include "screens/diamond_sc.h"
#include "screens/diff_cell_sc.h"
#include "screens/difficulty_dlg.h"
#include "screens/hero_cell_sc.h"
#include "screens/start_panel.h"
#include "screens/talent_cell_sc.h"
#include "screens/talent_panel.h"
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
    // The compiler does not tie the string to the type in angle brackets: renaming a class breaks
    // the build here until the type is changed, but the old string would go on compiling
    // unnoticed. Change both together.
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
    // The start screen and the screens it opens.
    ComponentRegistry::Register<StartPanel>("StartPanel");
    ComponentRegistry::Register<DiamondSc>("DiamondSc");
    ComponentRegistry::Register<ChooseHeroPanel>("ChooseHeroPanel");
    ComponentRegistry::Register<HeroCellSc>("HeroCellSc");
    ComponentRegistry::Register<DifficultyDlg>("DifficultyDlg");
    ComponentRegistry::Register<DiffCellSc>("DiffCellSc");
    ComponentRegistry::Register<TalentPanel>("TalentPanel");
    ComponentRegistry::Register<TalentCellSc>("TalentCellSc");
}
