#pragma once
// Implemented by components that take taps: buttons, toggles, list cells.
// The event system finds the topmost raycast-target graphic under the pointer
// and hands the tap to the nearest TapHandler on it or its ancestors.

namespace vl {

class TapHandler {
public:
    virtual ~TapHandler() = default;
    virtual void OnTap() = 0;
    // A handler that is not interactable swallows the tap without acting.
    virtual bool Interactable() const { return true; }
};

}  // namespace vl
