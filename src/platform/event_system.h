#pragma once
// STUB: the event system is being written; this is its contract with the engine.

#include "platform/engine.h"

namespace vl {

class EventSystem {
public:
    explicit EventSystem(Engine& engine) : engine_(engine) {}
    void Handle(const InputEvent& e);

private:
    Engine& engine_;
};

}  // namespace vl
