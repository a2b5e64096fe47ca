#pragma once
// The kind of a blow a unit receives; it picks the hit view (number tip,
// critical pop-up, dodge tip) and whether the target is knocked back.

enum class BeAtkType : int {
    NormalAtk = 0,    // an ordinary blow
    CriticalAtk = 1,  // the hero's critical blow
    ReboundAtk = 2,   // damage the hero reflects onto the monster: tip only, no knock-back
    DodgeAtk = 3,     // the hero dodged: arrives as strength 0
};
