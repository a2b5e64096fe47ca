/*
 * Runs the settings dialog of a run: it holds the battle while open, passes the chosen speed to
 * the run panel, and offers the ways out of the run. Going back leaves the record's run fields
 * alone, while abandoning goes through TipDlg's confirmation, clears them and saves. ResetLvlDt is
 * static because the result dialog ends its run through it too.
 */
#include "run/setting_dlg.h"

#include <cstddef>

#include "battleview/tip_word_sc.h"
#include "config/the_utils.h"
#include "platform/log.h"
#include "platform/node.h"
#include "run/map_panel.h"
#include "run/tip_dlg.h"
#include "screens/diff_cell_sc.h"
#include "screens/hand_book_panel.h"
#include "screens/start_panel.h"
#include "shell/game_sound.h"
#include "shell/save_data.h"
#include "ui/toggle_btn_sc.h"
#include "ui/ui_mgr.h"

void SettingDlg::OnCreate() {
    DialogPanel::OnCreate();
    for (ToggleBtnSc* t : node()->GetComponentsInChildren<ToggleBtnSc>(true))
        t->onIsOn = [this](ToggleBtnSc* on) { isOnAct(on); };
    if (vl::Node* n = node()->Find("diffTxt")) diffTxt = n->GetComponent<vl::Text>();
    if (!diffTxt) vl::Log::Error("SettingDlg: the layout has no diffTxt");
}

void SettingDlg::PopUp(std::any obj) {
    DialogPanel::PopUp(std::move(obj));
    if (MapPanel* mp = UIMgr::GU<MapPanel>()) mp->SetPause(true);
    tipDlg = UIMgr::GU<TipDlg>();
    const int diff = SaveData::Ins().currDiffNum;
    // The sign is tested before the cast, since -1 as a size_t would be a huge index. An unknown
    // difficulty leaves the label as it was.
    if (diffTxt && diff >= 0 && static_cast<std::size_t>(diff) < DiffCellSc::DIFF_NAMES.size())
        diffTxt->SetText(DiffCellSc::DIFF_NAMES[static_cast<std::size_t>(diff)]);
}

// The speed is recognised by the toggle's visible label, so changing the text in the layout
// without changing the constants makes the toggle do nothing.
void SettingDlg::isOnAct(ToggleBtnSc* t) {
    if (!t || !t->mText) return;
    MapPanel* mp = UIMgr::GU<MapPanel>();
    if (!mp) return;
    const std::string& label = t->mText->text();
    if (label == NORMAL_SPEED_TXT)
        mp->SpeedUpTurnOn(false);
    else if (label == FAST_SPEED_TXT)
        mp->SpeedUpTurnOn(true);
}

void SettingDlg::OnBtnClick() {
    DialogPanel::OnBtnClick();
    if (!curClickBtn) return;
    const std::string& name = curClickBtn->name();
    MapPanel* mp = UIMgr::GU<MapPanel>();
    if (name == "HandBookBtn") {
        if (auto* book = UIMgr::GU<HandBookPanel>()) book->PopUp();
    } else if (name == CLOSE_BTN_NAME) {
        // Releasing the hold performs at once a blow that came due while the dialog was open.
        if (mp) mp->SetPause(false);
    } else if (name == "BackBtn") {
        if (mp && mp->inBattle()) {
            TipWordSc::Show("战斗中无法退出");
            GameSound::Play(Sfx::Refused);
            // Leaves before any OnExit, so this dialog is not closed here and the run panel stays.
            return;
        }
        // The run stays in the save record; the start screen continues it.
        if (mp) mp->OnExit();
        OnExit();
        UIMgr::Ins().ShowPanel<StartPanel>();
    } else if (name == "AbandonBtn") {
        if (!tipDlg) tipDlg = UIMgr::GU<TipDlg>();
        if (!tipDlg) return;
        tipDlg->setTxt("放弃", "是否放弃本局游戏？", std::nullopt, true);
        // TipDlg keeps okCallBack until it is replaced, so it is set anew before each opening.
        tipDlg->okCallBack = [this] { Abandon(); };
        tipDlg->PopUp(std::any{});
    }
}

// The panel leaves first, which drops the run's delayed work before the fields it belongs to are
// cleared. The save follows the clearing, so the abandoned run is not in the record written.
void SettingDlg::Abandon() {
    if (MapPanel* mp = UIMgr::GU<MapPanel>()) mp->OnExit();
    OnExit();
    ResetLvlDt();
    UIMgr::Ins().ShowPanel<StartPanel>();
    SaveData::Ins().Save();
}

void SettingDlg::ResetLvlDt() {
    // Comes before the fields are cleared, because it ends the wish that wishId still names.
    if (MapPanel* mp = UIMgr::GU<MapPanel>()) mp->RecoerMstrRdCfg();
    ClearRunFields(SaveData::Ins());
}

// monsterObjIds and starNums are read by the same index, so they must be emptied together. diamond
// and passDiffNum are left untouched.
void SettingDlg::ClearRunFields(SaveData& s) {
    s.monsterObjIds = TheUtils::EMPTY_LIST;
    s.starNums = TheUtils::EMPTY_LIST;
    s.floorNum = 0;
    s.cleanMode = 0;
    s.gold = 0;
    s.wishId = 0;
    s.mapMstDts[0].clear();
    s.mapMstDts[1].clear();
    s.currDiffNum = 0;
}
