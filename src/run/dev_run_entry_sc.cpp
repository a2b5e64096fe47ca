/*
 * Begins a new run or resumes the saved one, then puts the run panel in place of the start screen.
 * With no run to resume it returns early and leaves the start screen open.
 */
#include "run/dev_run_entry_sc.h"

#include <string>

#include "config/the_utils.h"
#include "platform/log.h"
#include "run/map_panel.h"
#include "screens/start_panel.h"
#include "shell/save_data.h"
#include "run/setting_dlg.h"
#include "ui/ui_mgr.h"

void DevRunEntrySc::BeginNewRun(int diff) {
    SaveData& s = SaveData::Ins();
    // The difficulty is written after the clearing, which therefore cannot undo it; OnStart reads
    // a nonzero value as a run in progress.
    SettingDlg::ClearRunFields(s);
    s.currDiffNum = diff;
}

void DevRunEntrySc::OnStart() {
    if (newRunDiff > 0) {
        BeginNewRun(newRunDiff);
        vl::Log::Info("a new run at difficulty " + std::to_string(newRunDiff));
    } else if (SaveData::Ins().currDiffNum == 0) {
        vl::Log::Error("no run in progress to continue");
        return;
    } else {
        vl::Log::Info("continuing the run on floor " + std::to_string(SaveData::Ins().floorNum));
    }
    // The start screen has opened at the same first frame; the run replaces it.
    UIMgr::Ins().ClosePanel<StartPanel>();
    UIMgr::Ins().ShowPanel<MapPanel>();
}
