#pragma once
// STUB: the event system is being written; this is its contract with the
// engine and the script runner. The real one keeps these signatures.

#include "platform/engine.h"

namespace vl {

class EventSystem {
public:
    explicit EventSystem(Engine& engine) : engine_(engine) {}
    // Input from a backend (already in canvas units).
    void Handle(const InputEvent& e);
    // A tap at a canvas point: goes to the topmost active, interactable target.
    // Returns whether anything received it.
    bool TapAt(Vec2 canvasPoint);
    // A tap on the centre of this node, as if the player touched it there
    // (so whatever is drawn over it gets the tap instead). Used by scripts.
    bool TapNode(Node* node);
    // The node of the button last clicked (the "selected object"), or null.
    Node* selected() const;

private:
    Engine& engine_;
};

}  // namespace vl
