/*
 * Registers the game's component classes with vl::ComponentRegistry, one call per class, pairing
 * the C++ type with a text name. The calls run straight through without conditions, and none uses
 * the result of another. The name is a plain string that the compiler cannot compare with the
 * type, so the two are kept equal by hand. Nothing is stored here; the includes are needed because
 * each class is named as a template argument.
 */
#include "game/game_components.h"

#include "ads/dog_dlg.h"
#include "ads/video_btn_sc.h"
#include "battleview/bar_par_sc.h"
#include "battleview/black_scrn_eff_sc.h"
#include "battleview/eat_eff_sc.h"
#include "battleview/fight_shake.h"
#include "battleview/head_star_sc.h"
#include "battleview/hero_sc.h"
#include "battleview/monster_sc.h"
#include "battleview/tip_word_sc.h"
#include "platform/component_registry.h"
#include "run/choose_wish_dlg.h"
#include "run/drop_item_sc.h"
#include "run/floor_sc.h"
#include "run/map_panel.h"
#include "run/pass_lvl_dlg.h"
#include "run/setting_dlg.h"
#include "run/tip_dlg.h"
#include "run/wish_cell_sc.h"
#include "screens/choose_cell.h"
#include "screens/choose_hero_panel.h"
#include "screens/choose_up_star_dlg.h"
#include "screens/diamond_sc.h"
#include "screens/diff_cell_sc.h"
#include "screens/difficulty_dlg.h"
#include "screens/hand_book_panel.h"
#include "screens/hero_cell_sc.h"
#include "screens/hero_panel.h"
#include "screens/mnst_dlg_skill_sc.h"
#include "screens/monster_detail_dlg.h"
#include "screens/monster_dlg.h"
#include "screens/monster_obj_cell_sc.h"
#include "screens/skill_view_cell_sc.h"
#include "screens/start_panel.h"
#include "screens/talent_cell_sc.h"
#include "screens/talent_panel.h"
#include "screens/up_start_cell_sc.h"
#include "ui/cell_sc.h"
#include "ui/q_scroll_list_sc.h"
#include "ui/son_txt_sc.h"
#include "ui/sound_switches_sc.h"
#include "ui/star_list_sc.h"
#include "ui/switch_btn_group_sc.h"
#include "ui/three_data_txt_sc.h"
#include "ui/toggle_btn_sc.h"
#include "ui/ui_mgr.h"

// A new component needs its header included above and a line here; a class left out still
// compiles, but this function does not register its name. The function keeps no note of having
// run, so a second call repeats every registration.
void RegisterGameComponents() {
    using vl::ComponentRegistry;
    // Lists and their small widgets.
    ComponentRegistry::Register<QScrollListSc>("QScrollListSc");
    // Renaming the class CellSc would stop the build at the template argument, while the string
    // would silently keep the old name; change both together, along with anything that looks the
    // component up by that text.
    ComponentRegistry::Register<CellSc>("CellSc");
    ComponentRegistry::Register<StarListSc>("StarListSc");
    ComponentRegistry::Register<ToggleBtnSc>("ToggleBtnSc");
    ComponentRegistry::Register<SwitchBtnGroupSc>("SwitchBtnGroupSc");
    ComponentRegistry::Register<SonTxtSc>("SonTxtSc");
    ComponentRegistry::Register<ThreeDataTxtSc>("ThreeDataTxtSc");
    ComponentRegistry::Register<SoundSwitchesSc>("SoundSwitchesSc");
    // Floating tips and effects.
    ComponentRegistry::Register<TipWordSc>("TipWordSc");
    ComponentRegistry::Register<EatEffSc>("EatEffSc");
    ComponentRegistry::Register<FightShake>("FightShake");
    // VideoBtnSc is declared under ads/ but registered with this group. The grouping is only for
    // the reader and has no part in the name or type passed on.
    ComponentRegistry::Register<VideoBtnSc>("VideoBtnSc");
    ComponentRegistry::Register<BlackScrnEffSc>("BlackScrnEffSc");
    // The run screen: the panel, its floors, the combatants and the drop.
    ComponentRegistry::Register<MapPanel>("MapPanel");
    ComponentRegistry::Register<FloorSc>("FloorSc");
    ComponentRegistry::Register<HeroSc>("HeroSc");
    ComponentRegistry::Register<MonsterSc>("MonsterSc");
    ComponentRegistry::Register<BarParSc>("BarParSc");
    ComponentRegistry::Register<HeadStarSc>("HeadStarSc");
    ComponentRegistry::Register<DropItemSc>("DropItemSc");
    // The run's dialogs: wishes, the result, the settings and the message box.
    ComponentRegistry::Register<ChooseWishDlg>("ChooseWishDlg");
    // A dialog and its cells are separate types, so each needs its own line: registering
    // ChooseWishDlg does not register WishCellSc.
    ComponentRegistry::Register<WishCellSc>("WishCellSc");
    ComponentRegistry::Register<PassLvlDlg>("PassLvlDlg");
    ComponentRegistry::Register<SettingDlg>("SettingDlg");
    ComponentRegistry::Register<TipDlg>("TipDlg");
    // Rewarded ads.
    ComponentRegistry::Register<DogDlg>("DogDlg");
    // The start screen and the screens it opens.
    ComponentRegistry::Register<StartPanel>("StartPanel");
    // DiamondSc also has a static pointer, Ins, which Game::TearDown sets to null after the engine
    // is destroyed, so it must not be relied on between games.
    ComponentRegistry::Register<DiamondSc>("DiamondSc");
    ComponentRegistry::Register<ChooseHeroPanel>("ChooseHeroPanel");
    ComponentRegistry::Register<HeroCellSc>("HeroCellSc");
    ComponentRegistry::Register<DifficultyDlg>("DifficultyDlg");
    ComponentRegistry::Register<DiffCellSc>("DiffCellSc");
    ComponentRegistry::Register<TalentPanel>("TalentPanel");
    ComponentRegistry::Register<TalentCellSc>("TalentCellSc");
    // The hero panel, the devoured-monster dialog, the star-up choice and the handbook.
    ComponentRegistry::Register<HeroPanel>("HeroPanel");
    ComponentRegistry::Register<MonsterObjCellSc>("MonsterObjCellSc");
    ComponentRegistry::Register<SkillViewCellSc>("SkillViewCellSc");
    ComponentRegistry::Register<MonsterDlg>("MonsterDlg");
    ComponentRegistry::Register<MnstDlgSkillSc>("MnstDlgSkillSc");
    ComponentRegistry::Register<ChooseUpStarDlg>("ChooseUpStarDlg");
    // The spelling "UpStart" is shared by the class, its header and this string. Altering the
    // string alone would still compile but register the class under a different name.
    ComponentRegistry::Register<UpStartCellSc>("UpStartCellSc");
    ComponentRegistry::Register<HandBookPanel>("HandBookPanel");
    ComponentRegistry::Register<ChooseCell>("ChooseCell");
    ComponentRegistry::Register<MonsterDetailDlg>("MonsterDetailDlg");
}
