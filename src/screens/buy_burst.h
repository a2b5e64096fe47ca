#pragma once
// The moment something is bought: gold rays flash out from behind the
// bought thing while it swells once and settles. Only the look: it takes
// no taps, changes no state and cleans up after itself.
//
//     if (DiamondSc::Ins->ChangeNum(-price)) { ...grant...; BuyBurst::Play(figureNode); }

#include "platform/node.h"

class BuyBurst {
public:
    static constexpr const char* kNodeName = "BuyBurst";
    static constexpr float kSeconds = 0.45f;  // the rays' flash; the swell is as long
    // The rays behind `thing` (a sibling drawn just before it), at least
    // `minSize` canvas units across, and `thing` swelling by `swell` and back.
    static void Play(vl::Node* thing, float minSize = 160, float swell = 1.2f);
    // Only the rays; only the swell.
    static void Rays(vl::Node* thing, float minSize = 160);
    static void Swell(vl::Node* thing, float swell = 1.2f);

    // Every tween here is cosmetic: the fast clock of the headless runs does
    // not stop for it, so a purchase steps the bot's runs as it did before.
};
