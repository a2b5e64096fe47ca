#include "screens/diff_cell_sc.h"

#include "battleview/tip_word_sc.h"
#include "screens/difficulty_dlg.h"
#include "screens/start_panel.h"
#include "shell/game_sound.h"
#include "shell/save_data.h"
#include "ui/ui_mgr.h"

void DiffCellSc::OnCreate() {
    up = node()->Find("up");
    if (vl::Node* btn = node()->Find("chooseBtn")) txt = btn->GetComponentInChildren<vl::Text>(true);
}

void DiffCellSc::init(std::any obj) {
    CellSc::init(std::move(obj));
    InitInnerBtn();
    diffNum = std::any_cast<int>(dataObj);
    if (txt) txt->SetText(DIFF_NAMES.at(static_cast<size_t>(diffNum)));
    // Difficulty d opens once d - 1 has been cleared; the first is always open.
    if (up) up->SetActive(SaveData::Ins().passDiffNum - diffNum < -1);
}

void DiffCellSc::OnInnerBtnClk() {
    CellSc::OnInnerBtnClk();
    // The choice is made once: a tap while the dialog shrinks away would
    // enter the run again, with a second chain of blows beside the first.
    DifficultyDlg* dlg = UIMgr::GU<DifficultyDlg>();
    if (dlg && dlg->closing()) return;
    if (up && up->activeSelf()) {
        TipWordSc::Show("通关上一难度后解锁");
        GameSound::Play(Sfx::Refused);
        return;
    }
    SaveData::Ins().currDiffNum = diffNum;
    if (dlg) dlg->CloseView();
    StartPanel::EnterRun();
}
