#include "game/game_main_sc.h"

#include "ads/ad_mgr.h"
#include "config/cfg_mgr.h"
#include "screens/start_panel.h"
#include "shell/game_sound.h"
#include "shell/player_settings.h"
#include "shell/save_data.h"
#include "ui/ui_mgr.h"

void GameMainSc::OnCreate() {
    // Each step needs the one before: the record is checked against the
    // tables, the ad counter compares with the stored date, and the talent
    // objects read the stored talent levels.
    CfgMgr::Ins().LoadTables();
    SaveData::Ins().Load();
    SaveData::Ins().InitAdTimes();
    PlayerSettings::Ins().Load();
    PlayerSettings::Ins().SetOnChange(&GameSound::ApplySettings);
    GameSound::ApplySettings();
    CfgMgr::Ins().InitTalents();
    AdMgr::Ins().Init();
}

void GameMainSc::OnStart() {
    UIMgr::Ins().ShowPanel<StartPanel>();
}

void GameMainSc::OnApplicationPause(bool paused) {
    GameSound::SetPaused(paused);
    SaveData::Ins().Save();
}

void GameMainSc::OnApplicationQuit() {
    SaveData::Ins().Save();
}
