#pragma once
// The devour effect on the run screen ("EatEff" of the run panel): a maw
// that opens over the beaten monster. Its animation player holds the two
// states; the "eat" clip ends with the event "EffEnd", which runs `call`.

#include <functional>
#include <string>

#include "platform/animation_player.h"
#include "platform/component.h"

namespace vl {
class Image;
}

class EatEffSc : public vl::ComponentOf<EatEffSc>, public vl::AnimEventReceiver {
  public:
    static constexpr const char* DISAPPEAR_NAME = "disapper";
    static constexpr const char* EAT_NAME = "eat";
    static constexpr const char* END_EVENT = "EffEnd";

    EatEffSc() = default;
    EatEffSc(const EatEffSc& o) : vl::ComponentOf<EatEffSc>(o), vl::AnimEventReceiver(o) {}

    std::function<void()> call;
    vl::AnimationPlayer* animator = nullptr;
    vl::Image* img = nullptr;

    void OnActivate() override;
    // The end of the "eat" clip.
    void EffEnd();
    // Plays a state of the effect (false when there is no player or state).
    bool Play(const std::string& state);
    // Back to rest at once, unseen and with no end event: the run was left
    // while the maw played, and a clip stopped midway would leave it open
    // over the next run's monster.
    void Rest();

    void OnAnimEvent(const std::string& eventName) override;
};
