#include "battleview/fight_shake.h"

#include <cmath>

#include "platform/tween.h"

namespace {
constexpr float kPi = 3.14159265f;
// Swings a second: fast enough to read as an impact, not as a sway.
constexpr float kFrequency = 26;
}  // namespace

vl::Vec3 FightShake::OffsetAt(float amplitude, float t) {
    const float left = std::fmax(0.0f, 1.0f - t / SHAKE_TIME);
    const float a = amplitude * left * left;
    const float phase = 2 * kPi * kFrequency * t;
    // Mostly sideways, a little up and down, a quarter turn apart.
    return {a * std::sin(phase), 0.45f * a * std::cos(phase * 1.3f), 0};
}

void FightShake::SetFollowers(std::vector<vl::Node*> nodes) {
    Stop();
    followers_.clear();
    for (vl::Node* n : nodes)
        if (n) followers_.push_back(n->id());
}

void FightShake::Shake(float amplitude) {
    if (!node() || !node()->activeInHierarchy() || !node()->engine()) return;
    if (rest_.empty()) {
        rest_.push_back({node()->id(), node()->localPosition()});
        for (vl::NodeId id : followers_)
            if (vl::Node* n = vl::Node::FromId(id)) rest_.push_back({id, n->localPosition()});
    }
    // A kill right after a critical shakes as hard as the stronger of the two.
    amplitude_ = shaking() && amplitude < amplitude_ ? amplitude_ : amplitude;
    vl::Tween::KillTweensOf(node());
    vl::Tween::FromTo(*node()->engine(), [this](float t) { place(t); }, 0.0f, SHAKE_TIME, SHAKE_TIME)
        .SetEase(vl::Ease::Linear)
        .SetCosmetic()
        .SetTarget(node())
        .OnComplete([this] { settle(); });
}

void FightShake::place(float t) {
    const vl::Vec3 off = OffsetAt(amplitude_, t);
    for (const Rest& r : rest_)
        if (vl::Node* n = vl::Node::FromId(r.id)) n->SetLocalPosition(r.pos + off);
}

void FightShake::Stop() {
    if (node()) vl::Tween::KillTweensOf(node());
    settle();
}

void FightShake::settle() {
    for (const Rest& r : rest_)
        if (vl::Node* n = vl::Node::FromId(r.id)) n->SetLocalPosition(r.pos);
    rest_.clear();
    amplitude_ = 0;
}
