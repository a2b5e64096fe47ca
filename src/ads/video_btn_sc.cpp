/*
 * Polls the ad manager each update and redraws the button when the state or the seconds left have
 * changed. Current picks the state, Words supplies its label, and show applies both to the child
 * nodes looked up in OnCreate. Each of those nodes may be missing, and its part of the display is
 * then skipped.
 */
#include "ads/video_btn_sc.h"

#include <cmath>

#include "ads/ad_mgr.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/node.h"
#include "platform/text.h"
#include "platform/tween.h"
#include "shell/save_data.h"

VideoBtnSc::State VideoBtnSc::Current(int* secondsLeft) {
    AdMgr& ads = AdMgr::Ins();
    if (secondsLeft) *secondsLeft = 0;
    // The order sets the priority: the day's limit hides a running cooldown, and the cooldown
    // hides a load in progress.
    if (SaveData::Ins().adTimes >= AdMgr::MAX_AD_TIMES) return State::DayLimit;
    if (!ads.allowPlay) {
        // Rounded up, so 2.3 s left reads 3 and the count does not reach 0 while time remains.
        if (secondsLeft) *secondsLeft = static_cast<int>(std::ceil(ads.CooldownLeft()));
        return State::Cooling;
    }
    if (!ads.rewardVideo || !ads.rewardVideo->rewardVideoAdLoadSuccess) return State::Loading;
    return State::Ready;
}

std::string VideoBtnSc::Words(State s, int secondsLeft) {
    switch (s) {
        case State::Ready: return "";
        case State::Loading: return "视频加载中";
        case State::Cooling: return secondsLeft > 0 ? "冷却中 " + std::to_string(secondsLeft) + "秒" : "冷却中";
        case State::DayLimit: return "今日次数已用完";
    }
    return "";
}

void VideoBtnSc::OnCreate() {
    face_ = node()->GetComponent<vl::Image>();
    if (face_) faceColor_ = face_->color();
    busy_ = node()->Find("Busy");
    ring_ = busy_ ? busy_->Find("Ring") : nullptr;
    if (vl::Node* t = busy_ ? busy_->Find("Txt") : nullptr) words_ = t->GetComponent<vl::Text>();
}

void VideoBtnSc::OnActivate() {
    // -1 is never a real count, so show treats the state as changed and restarts the ring that
    // OnDeactivate stopped.
    secondsShown_ = -1;
    show(Current(), 0);
}

void VideoBtnSc::OnDeactivate() {
    // The turn loops without end and holds a raw pointer to the ring, so it must be stopped here.
    if (ring_) vl::Tween::KillTweensOf(ring_);
}

void VideoBtnSc::OnUpdate() {
    int left = 0;
    const State s = Current(&left);
    if (s != shown_ || left != secondsShown_) show(s, left);
}

void VideoBtnSc::show(State s, int secondsLeft) {
    const bool stateChanged = s != shown_ || secondsShown_ < 0;
    shown_ = s;
    secondsShown_ = secondsLeft;
    if (busy_) busy_->SetActive(s != State::Ready);
    if (words_) words_->SetText(Words(s, secondsLeft));
    if (face_) {
        // Scales the colour kept from OnCreate, not the current one, so repeated calls do not
        // darken the face further; alpha stays as it was.
        const float k = s == State::Ready ? 1.0f : 0.55f;
        face_->SetColor({faceColor_.r * k, faceColor_.g * k, faceColor_.b * k, faceColor_.a});
    }
    // A mere change of seconds ends here, so the tween is not rebuilt at every tick of the
    // cooldown.
    if (!ring_ || !stateChanged) return;
    // A turning ring while the video loads; it keeps the frames coming, which
    // a load of a moment may.
    vl::Tween::KillTweensOf(ring_);
    ring_->SetActive(s == State::Loading);
    if (vl::Engine* e = ring_->engine(); e && s == State::Loading)
        vl::Tween::FromTo(*e, [n = ring_](float a) { n->SetLocalEulerAngles({0, 0, a}); }, 0.0f, -360.0f, RING_TURN)
            .SetEase(vl::Ease::Linear)
            .SetLoops(-1)
            .SetIgnoreTimeScale()
            .SetTarget(ring_);
}
