#pragma once
// A short, damped shake of the fight's scenery: the run screen's backdrop
// and whatever nodes are given as followers (the ledges and the figures'
// pictures of the fight going on). It is put on a node that holds no
// buttons, and moves no node that is an ancestor of one: a tap on a monster
// mid-shake still lands on the monster, which stands still.
//
// The motion is a fixed damped wobble, not a random one: a shake draws
// nothing from the game's one random generator, so a seeded run plays the
// same with and without it. It runs on game time, like the blows.

#include <vector>

#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/node.h"

class FightShake : public vl::ComponentOf<FightShake> {
  public:
    // Canvas units of the first swing, and its length in seconds of game time.
    static constexpr float CRITICAL_AMPLITUDE = 7;
    static constexpr float KILL_AMPLITUDE = 12;
    static constexpr float SHAKE_TIME = 0.28f;

    // The nodes that shake along with this one. A node gone by the time of
    // a shake is skipped.
    void SetFollowers(std::vector<vl::Node*> nodes);
    // Starts a shake, or restarts the one under way from the same rest places.
    void Shake(float amplitude);
    // Puts every shaken node back at rest at once.
    void Stop();
    bool shaking() const { return !rest_.empty(); }

    // The offset of the wobble `t` seconds into a shake of `amplitude`.
    static vl::Vec3 OffsetAt(float amplitude, float t);

    void OnDeactivate() override { Stop(); }

  private:
    struct Rest {
        vl::NodeId id;
        vl::Vec3 pos;
    };
    void place(float t);
    void settle();

    std::vector<vl::NodeId> followers_;
    std::vector<Rest> rest_;
    float amplitude_ = 0;
};
