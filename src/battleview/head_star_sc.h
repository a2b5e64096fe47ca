#pragma once
// A star mark over a monster's head that pulses while it is shown: its image
// fades to 0.2 and back over 1 s each way, without end.

#include "platform/component.h"
#include "platform/sequence.h"

namespace vl {
class Image;
}

class HeadStarSc : public vl::ComponentOf<HeadStarSc> {
  public:
    HeadStarSc() = default;
    HeadStarSc(const HeadStarSc& o) : vl::ComponentOf<HeadStarSc>(o) {}

    vl::Image* img = nullptr;
    vl::Sequence sequence;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
};
