/*
 * Shows and hides a panel's root node and sends the clicks of its buttons into one virtual
 * handler. OnCreate collects the buttons; each click asks AcceptsClicks first and then runs
 * OnBtnClick. That records the node in curClickBtn, which overrides read after the base has run.
 */
#include "ui/base_panel.h"

#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/tween.h"
#include "shell/game_sound.h"

UIType& BasePanel::CurrentUIType() {
    if (!_currentUIType) _currentUIType = std::make_unique<UIType>();
    return *_currentUIType;
}

void BasePanel::OnEnter() { node()->SetActive(true); }
void BasePanel::OnExit() { node()->SetActive(false); }
void BasePanel::OnResume() { node()->SetActive(true); }
void BasePanel::OnPause() { node()->SetActive(false); }

// OnExit is virtual, so a dialog gives its mask back before its node is destroyed.
void BasePanel::DestoryPanel() {
    OnExit();
    vl::Node::Destroy(node());
}

void BasePanel::OnCreate() { InitBtn(); }

void BasePanel::InitBtn() {
    buttonDic.clear();
    for (vl::Button* b : node()->GetComponentsInChildren<vl::Button>(true)) {
        buttonDic.emplace(b->node()->name(), b);  // the first of a name wins
        b->AddListener([this] {
            if (AcceptsClicks()) OnBtnClick();
        });
    }
}

void BasePanel::OnBtnClick() {
    // The listener does not say which button fired, so the event system's selected node is taken;
    // with none, curClickBtn is null and overrides must test it.
    vl::Engine* engine = node()->engine();
    curClickBtn = engine ? engine->events().selected() : nullptr;
    if (!curClickBtn) return;
    GameSound::Play(Sfx::Button);
    vl::Node* btn = curClickBtn;
    // A tween's callback runs only while its target exists.
    vl::Tween::Scale(btn, 1.2f, SCALE_TIME).SetIgnoreTimeScale().OnComplete([btn] {
        vl::Tween::Scale(btn, 1.0f, SCALE_TIME).SetIgnoreTimeScale();
    });
}
