#include "screens/start_panel.h"

#include <exception>
#include <memory>
#include <string>

#include "battleview/tip_word_sc.h"
#include "config/cfg_mgr.h"
#include "platform/engine.h"
#include "platform/app_version.h"
#include "platform/log.h"
#include "screens/choose_hero_panel.h"
#include "screens/diff_cell_sc.h"
#include "screens/difficulty_dlg.h"
#include "screens/talent_panel.h"
#include "shell/game_sound.h"
#include "shell/save_data.h"
#include "ui/ui_mgr.h"

namespace {
template <class T>
T* FindOn(vl::Node* root, const char* path) {
    vl::Node* n = root->Find(path);
    if (!n) vl::Log::Error(std::string("StartPanel: no child \"") + path + "\"");
    return n ? n->GetComponent<T>() : nullptr;
}

// Runs a hook of a screen that may not be in the game yet.
bool RunHook(const std::function<void()> hook, const char* screen) {
    if (hook) {
        hook();
        return true;
    }
    vl::Log::Info(std::string("StartPanel: ") + screen + " is not in the game yet");
    return false;
}
}  // namespace

void StartPanel::OnCreate() {
    BasePanel::OnCreate();
    startGameBtn = FindOn<SonTxtSc>(node(), "startGameBtn");
    chooseHeroBtn = FindOn<SonTxtSc>(node(), "chooseHeroBtn");
    diamondSc = FindOn<DiamondSc>(node(), "diamond");
    verTxt = FindOn<vl::Text>(node(), "verTxt");
    heroFig = FindOn<vl::Image>(node(), "heroFig");
    adBtn = node()->Find("adBtn");
    if (verTxt) verTxt->SetText(vl::AppVersion::String());
}

void StartPanel::OnEnter() {
    BasePanel::OnEnter();
    GameSound::PlayMusic(Music::Calm);
    if (adBtn) adBtn->SetActive(false);
    tw.Kill();
    if (SaveData::Ins().adTimes < AD_TIMES_LIMIT) {
        // A throw-away number makes the wait, so hiding the screen can kill it.
        auto timer = std::make_shared<float>(0.0f);
        tw = vl::Tween::To(*node()->engine(), [timer] { return *timer; }, [timer](float v) { *timer = v; }, 1.0f, AD_BTN_DELAY)
                 .OnComplete([this] {
                     try {
                         if (adBtn) adBtn->SetActive(true);
                     } catch (const std::exception& e) {
                         vl::Log::Error(std::string("StartPanel: showing the ad button: ") + e.what());
                     }
                 });
        tw.SetTarget(node());
    }
    UpdateView();
}

void StartPanel::OnExit() {
    BasePanel::OnExit();
    if (tw) tw.Kill();
    tw = vl::Tween();
}

void StartPanel::UpdateView() {
    const SaveData& sd = SaveData::Ins();
    if (startGameBtn) {
        if (sd.currDiffNum != 0)
            startGameBtn->SetTxt("继续游戏\n(" + DiffCellSc::DIFF_NAMES.at(static_cast<size_t>(sd.currDiffNum)) + ")");
        else
            startGameBtn->SetTxt("开始游戏");
    }
    if (const HeroConfig* hero = CfgMgr::Ins().heroConfigs.Find(sd.currHeroId)) {
        if (chooseHeroBtn) chooseHeroBtn->SetTxt("英雄：" + hero->mName);
    } else {
        vl::Log::Error("StartPanel: no hero " + std::to_string(sd.currHeroId) + " in the hero table");
    }
    if (heroFig) heroFig->SetSprite("hero_" + std::to_string(sd.currHeroId));
    if (diamondSc) diamondSc->UpdateView();
}

void StartPanel::HideAdBtn() {
    if (adBtn) adBtn->SetActive(false);
}

void StartPanel::EnterRun() {
    StartPanel* start = UIMgr::GU<StartPanel>();
    const std::function<void()> openRun = UIMgr::Ins().links().openRun;
    if (!openRun) {
        vl::Log::Info("StartPanel: the run screen is not in the game yet");
        if (start) start->UpdateView();
        return;
    }
    if (start) start->OnExit();
    openRun();
}

bool StartPanel::AcceptsClicks() const {
    for (const auto& [name, panel] : UIMgr::Ins().uiCacheDics)
        if (panel && panel != this && panel->node()->activeInHierarchy()) return false;
    return true;
}

void StartPanel::OnBtnClick() {
    BasePanel::OnBtnClick();
    if (!curClickBtn) return;
    const std::string& name = curClickBtn->name();
    const bool inRun = SaveData::Ins().currDiffNum != 0;
    if (name == "startGameBtn") {
        if (inRun) {
            // The run screen resumes the recorded run.
            if (RunHook(UIMgr::Ins().links().openRun, "the run screen")) OnExit();
        } else if (DifficultyDlg* dlg = UIMgr::GU<DifficultyDlg>()) {
            dlg->PopUp(std::any{});
        }
    } else if (name == "chooseHeroBtn") {
        if (inRun) {
            TipWordSc::Show("战斗中无法更改英雄");
            GameSound::Play(Sfx::Refused);
        } else if (ChooseHeroPanel* p = UIMgr::GU<ChooseHeroPanel>()) {
            p->PopUp();
        }
    } else if (name == "giftBtn") {
        if (TalentPanel* p = UIMgr::GU<TalentPanel>()) p->PopUp();
    } else if (name == "handBookBtn") {
        RunHook(UIMgr::Ins().links().openHandBook, "the handbook");
    } else if (name == "adBtn") {
        RunHook(UIMgr::Ins().links().openGift, "the diamond gift");
    }
}
