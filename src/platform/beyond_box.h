#pragma once
// Marks a node that may be drawn outside the 9:16 canvas box: its graphic and
// its subtree are not cut at the box's edges, so on a screen of another shape
// they reach into the spare space around the canvas (a background that runs
// on to the screen's edges). Scroll views below it clip as usual. No
// properties.

#include "platform/component.h"

namespace vl {

class BeyondBox : public ComponentOf<BeyondBox> {
  public:
    BeyondBox() { kinds_ |= kBeyondBox; }
};

}  // namespace vl
