/*
 * Runs the start screen: its labels, the delayed ad button, the hero's breathing and the routes to
 * other screens. OnCreate caches the widgets and the figure's rest position, on which the
 * breathing relies. OnEnter restarts the ad timer and calls UpdateView, which reads the save
 * record and may start a breath; OnExit ends both tweens. Clicks either open a panel through UIMgr
 * or run a link that may be empty. A nonzero currDiffNum in the save record means a run is in
 * progress, and both the labels and the click routes depend on it.
 */
#include "screens/start_panel.h"

#include <cmath>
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
// A missing child is logged, but a child without the wanted component gives null silently.
template <class T>
T* FindOn(vl::Node* root, const char* path) {
    vl::Node* n = root->Find(path);
    if (!n) vl::Log::Error(std::string("StartPanel: no child \"") + path + "\"");
    return n ? n->GetComponent<T>() : nullptr;
}

// Runs a hook of a screen that may not be in the game yet.
bool RunHook(const std::function<void()> hook, const char* screen) {
    // The result tells the caller whether the hook ran; OnBtnClick leaves the start screen only on
    // true.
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
    // Taken before a breath has moved the figure. StopBreathing returns the figure to this
    // position, so reading it mid-breath would shift it for good.
    if (heroFig) figRestPos_ = heroFig->node()->localPosition();
    if (verTxt) verTxt->SetText(vl::AppVersion::String());
}

void StartPanel::OnEnter() {
    BasePanel::OnEnter();
    GameSound::PlayMusic(Music::Calm);
    if (adBtn) adBtn->SetActive(false);
    // A timer left from an earlier showing would otherwise bring the button up too early in this
    // one.
    tw.Kill();
    // The limit itself is excluded: with 14 videos watched the button still comes, with 15 it
    // stays hidden.
    if (SaveData::Ins().adTimes < AD_TIMES_LIMIT) {
        // A throw-away number makes the wait, so hiding the screen can kill it.
        auto timer = std::make_shared<float>(0.0f);
        // Both accessors share ownership of the number, so it outlives this method for as long as
        // the tween holds them.
        tw = vl::Tween::To(*node()->engine(), [timer] { return *timer; }, [timer](float v) { *timer = v; }, 1.0f, AD_BTN_DELAY)
                 .OnComplete([this] {
                     // An exception is logged here instead of escaping into the code that runs the
                     // tween.
                     try {
                         if (adBtn) adBtn->SetActive(true);
                     } catch (const std::exception& e) {
                         vl::Log::Error(std::string("StartPanel: showing the ad button: ") + e.what());
                     }
                 });
        tw.SetTarget(node());
    }
    breathHero_ = 0;  // a new showing breathes again
    UpdateView();
}

void StartPanel::OnExit() {
    BasePanel::OnExit();
    if (tw) tw.Kill();
    tw = vl::Tween();
    StopBreathing();
}

// Killing a tween midway leaves the figure stretched and lifted, so the rest pose is written back
// explicitly.
void StartPanel::StopBreathing() {
    breath.Kill();
    breath = vl::Tween();
    if (!heroFig) return;
    heroFig->node()->SetLocalScale({1, 1, 1});
    heroFig->node()->SetLocalPosition(figRestPos_);
}

void StartPanel::Breathe() {
    StopBreathing();
    if (!heroFig) return;
    vl::Node* fig = heroFig->node();
    // The figure stands on its picture's lower edge (240 of 256): it grows
    // from the centre, so it is lifted by what its feet would sink.
    const float feet = fig->size().y * (240.0f / 256.0f - 0.5f);
    const vl::Vec3 rest = figRestPos_;
    const vl::Vec2 size = fig->size();
    // The tween keeps the id instead of the pointer and looks the node up on every step, so a
    // figure that is gone ends the step early.
    const vl::NodeId id = fig->id();
    if (!fig->engine()) return;
    breath = vl::Tween::FromTo(
                 *fig->engine(), [id, rest, feet, size](float t) {
                     vl::Node* n = vl::Node::FromId(id);
                     if (!n) return;
                     // In whole canvas units of growth: the picture changes
                     // about ten times a breath, not every frame, and a frame
                     // that would look the same is not drawn.
                     const float grow = std::round(size.y * BREATH_GROW * t);
                     const float sy = 1 + grow / size.y;
                     // The width grows by about a third as much: a width of 200 gains round(2.1) =
                     // 2 units, so sx is 1.01.
                     const float sx = 1 + std::round(size.x * BREATH_GROW * 0.35f * t) / size.x;
                     n->SetLocalScale({sx, sy, 1});
                     n->SetLocalPosition({rest.x, rest.y + feet * (sy - 1), rest.z});
                 },
                 0.0f, 1.0f, BREATH_HALF)
                 .SetEase(vl::Ease::InOutSine)
                 .SetLoops(BREATHS * 2, vl::LoopType::Yoyo)
                 .SetTarget(fig)
                 .SetCosmetic();
}

void StartPanel::UpdateView() {
    const SaveData& sd = SaveData::Ins();
    if (startGameBtn) {
        // DIFF_NAMES is indexed with the recorded number directly, and at() throws if the number
        // lies outside the table.
        if (sd.currDiffNum != 0)
            startGameBtn->SetTxt("继续游戏\n(" + DiffCellSc::DIFF_NAMES.at(static_cast<size_t>(sd.currDiffNum)) + ")");
        else
            startGameBtn->SetTxt("开始游戏");
    }
    // An unknown hero id is logged and the button keeps its old label; the rest of the refresh
    // goes on.
    if (const HeroConfig* hero = CfgMgr::Ins().heroConfigs.Find(sd.currHeroId)) {
        if (chooseHeroBtn) chooseHeroBtn->SetTxt("英雄：" + hero->mName);
    } else {
        vl::Log::Error("StartPanel: no hero " + std::to_string(sd.currHeroId) + " in the hero table");
    }
    if (heroFig) heroFig->SetSprite("hero_" + std::to_string(sd.currHeroId));
    // A hero newly shown takes its breaths; a refresh of the numbers does not
    // start them over.
    if (heroFig && breathHero_ != sd.currHeroId && node()->activeInHierarchy()) {
        // Noted only when a breath really starts. A refresh while the screen is hidden does not
        // get here, so it cannot use up the hero's breath.
        breathHero_ = sd.currHeroId;
        Breathe();
    }
    if (diamondSc) diamondSc->UpdateView();
}

void StartPanel::HideAdBtn() {
    if (adBtn) adBtn->SetActive(false);
}

void StartPanel::EnterRun() {
    StartPanel* start = UIMgr::GU<StartPanel>();
    const std::function<void()> openRun = UIMgr::Ins().links().openRun;
    // Checked before OnExit, so the start screen is not left when there is nowhere to go.
    if (!openRun) {
        vl::Log::Info("StartPanel: the run screen is not in the game yet");
        if (start) start->UpdateView();
        return;
    }
    // The start screen's tweens are stopped before the run opens; the resume button in OnBtnClick
    // does it the other way round, once the hook has run.
    if (start) start->OnExit();
    openRun();
}

bool StartPanel::AcceptsClicks() const {
    // The cache may hold null or hidden panels, so each entry is tested for being active; this
    // panel itself does not count.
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
        // A recorded run is resumed without asking for a difficulty; only a new run goes through
        // the difficulty dialog.
        if (inRun) {
            // The run screen resumes the recorded run.
            if (RunHook(UIMgr::Ins().links().openRun, "the run screen")) OnExit();
        } else if (DifficultyDlg* dlg = UIMgr::GU<DifficultyDlg>()) {
            dlg->PopUp(std::any{});
        }
    } else if (name == "chooseHeroBtn") {
        // The hero is fixed while a run is recorded, so the tap gets a tip and the refusal sound
        // instead of the hero list.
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
