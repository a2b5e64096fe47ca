/*
 * Looks up its player and image anew at each activation, starts and stops clips by state name, and
 * turns the clip's end event into a run of `call`.
 */
#include "battleview/eat_eff_sc.h"

#include "platform/image.h"
#include "platform/node.h"

void EatEffSc::OnActivate() {
    animator = node()->GetComponent<vl::AnimationPlayer>();
    img = node()->GetComponent<vl::Image>();
}

void EatEffSc::EffEnd() {
    if (call) call();
}

bool EatEffSc::Play(const std::string& state) {
    return animator && animator->Play(state);
}

void EatEffSc::Rest() {
    if (animator) animator->Stop();
    if (img) img->SetAlpha(0);
}

void EatEffSc::OnAnimEvent(const std::string& eventName) {
    if (eventName == END_EVENT) EffEnd();
}
