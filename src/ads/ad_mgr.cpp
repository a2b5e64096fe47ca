#include "ads/ad_mgr.h"

#include "battleview/tip_word_sc.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/main_thread_dispatcher.h"
#include "platform/random.h"
#include "platform/simulated_reward_video_sdk.h"
#include "shell/game_sound.h"
#include "shell/save_data.h"
#include "shell/some_utils.h"
#include "ui/ui_mgr.h"


AdMgr::AdMgr() : rewardVideo(std::make_unique<RewardAd>(*this)), settings_(AdSettings::Load()) {}

AdMgr::~AdMgr() {
    // The SDK's thread may be inside a callback that reaches this manager and
    // its RewardAd: it is joined before anything else goes.
    sdk_.reset();
}

void AdMgr::Init() {
    vl::Engine* engine = SomeUtils::engine();
    if (!engine) {
        vl::Log::Error("AdMgr.Init: the game's scene is not built; rewarded videos stay off");
        return;
    }
    // A previous SDK's thread reads the dispatcher: it stops before the
    // dispatcher changes.
    sdk_.reset();
    engine_ = engine;
    dispatcher_ = &engine->dispatcher();
    setupMSDK();
    SomeUtils::WaitTimeCall(FIRST_LOAD_DELAY,
                            Guarded([this] { rewardVideo->LoadNormalRewardAdV(); }));
    // A request in the first two seconds reaches ShowRewardAd, which says no
    // video is ready yet.
    allowPlay = true;
}

void AdMgr::setupMSDK() {
    sdk_.reset();
    rewardVideo->rewardVideoAdLoadSuccess = false;
    // The game's links may bring another network (tests do); else the simulated one.
    const auto& make = UIMgr::Ins().links().adSdk;
    sdk_ = make ? make(*engine_, settings_)
                : std::make_unique<vl::SimulatedRewardVideoSdk>(*engine_, settings_.simulated);
    vl::RewardVideoUserConfig config;
    config.logEnabled = true;
    sdk_->Setup(APP_ID(), std::string(APP_NAME) + "_android", config);
    isInitMSDK = true;
    vl::Log::Error("AdMgr: the ad SDK is initialised for " + std::string(APP_NAME) + "_android");
}

void AdMgr::PlayVdAd(std::function<void()> rewardCall) {
    if (SaveData::Ins().adTimes >= MAX_AD_TIMES) {
        TipWordSc::Show("今日广告次数达上限");
        GameSound::Play(Sfx::Refused);
        return;
    }
    if (!allowPlay) {
        TipWordSc::Show("广告还没准备好!");
        GameSound::Play(Sfx::Refused);
        return;
    }
    rewardSucc = std::move(rewardCall);
    rewardVideo->ShowRewardAd([this] {
        allowPlay = false;
        SaveData::Ins().adTimes += 1;
        // The cooldown runs from the video that actually started: a request
        // that found no video leaves no timer behind to cut a later one short.
        StartCooldown();
    });
}

void AdMgr::StartCooldown() {
    int seconds = vl::Random::Range(AD_GAP_TIME_MIN, AD_GAP_TIME_MAX);
    if (engine_) cooldownEnd_ = engine_->time().time() + seconds;
    SomeUtils::WaitTimeCall(static_cast<float>(seconds), Guarded([this] { allowPlay = true; }));
}

float AdMgr::CooldownLeft() const {
    const double left = engine_ ? cooldownEnd_ - engine_->time().time() : 0;
    return left > 0 ? static_cast<float>(left) : 0.0f;
}

void AdMgr::LoadAd() {
    rewardVideo->LoadNormalRewardAdV();
}

void AdMgr::OnReward() {
    RunOnMain([this] {
        // Taken before it runs: the second form of the same report finds
        // nothing, and a reward action that throws is not kept either.
        std::function<void()> reward = std::move(rewardSucc);
        rewardSucc = nullptr;
        if (reward) reward();
    });
}

void AdMgr::OnClose() {
    RunOnMain([this] { SomeUtils::WaitTimeCall(NEXT_LOAD_DELAY, Guarded([this] { LoadAd(); })); });
}

void AdMgr::Reload() {
    RunOnMain([this] { SomeUtils::WaitTimeCall(RELOAD_DELAY, Guarded([this] { LoadAd(); })); });
}

void AdMgr::OnShowFailed() {
    RunOnMain([this] {
        TipWordSc::Show("无广告可放");
        GameSound::Play(Sfx::Refused);
        LoadAd();
    });
}

void AdMgr::FunctionDispatch(const std::string& itemNameId) {
    vl::Log::Info("AdMgr: " + itemNameId);
}

void AdMgr::RunOnMain(std::function<void()> fn) {
    if (!dispatcher_) {
        vl::Log::Error("AdMgr: a report came before Init; dropped");
        return;
    }
    dispatcher_->Enqueue(Guarded(std::move(fn)));
}

std::function<void()> AdMgr::Guarded(std::function<void()> fn) {
    return [alive = std::weak_ptr<bool>(alive_), fn = std::move(fn)] {
        if (alive.lock() && fn) fn();
    };
}
