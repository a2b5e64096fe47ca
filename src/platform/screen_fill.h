#pragma once
// Marks a backdrop that fills the whole screen: on a screen taller or wider
// than the 9:16 canvas box its graphics grow about the node's centre, keeping
// their shape, until they cover the spare space too (a background, a panel's
// opaque backing, a dimming veil), and like BeyondBox the node is not cut at
// the box's edges. Its children, the buttons and texts, stay as laid out
// inside the box. On a 9:16 screen nothing changes. No properties.

#include "platform/component.h"

namespace vl {

class ScreenFill : public ComponentOf<ScreenFill> {
  public:
    ScreenFill() { kinds_ |= kBeyondBox | kScreenFill; }
};

}  // namespace vl
