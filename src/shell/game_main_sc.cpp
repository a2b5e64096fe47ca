#include "shell/game_main_sc.h"

#include "ads/ad_mgr.h"
#include "config/cfg_mgr.h"
#include "shell/save_data.h"

void GameMainSc::OnCreate() {
    // Each step needs the one before: the ad counter compares with the stored
    // date, and the talent objects read the stored talent levels.
    SaveData::Ins().Load();
    SaveData::Ins().InitAdTimes();
    CfgMgr::Ins().Init();
    AdMgr::Ins().Init();
}

void GameMainSc::OnStart() {
    // Next: UIMgr::Ins().ShowPanel<StartPanel>() opens the start screen (it
    // arrives with the panel manager and the start screen).
}

void GameMainSc::OnApplicationPause(bool /*paused*/) {
    SaveData::Ins().Save();
}

void GameMainSc::OnApplicationQuit() {
    SaveData::Ins().Save();
}
