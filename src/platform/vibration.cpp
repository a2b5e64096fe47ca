/*
 * Keeps one process-wide callback that SetDevice replaces, and Pulse forwards only positive
 * durations to it.
 */
#include "platform/vibration.h"

namespace vl {

namespace {

std::function<void(int)>& Device() {
    // Built on first use, so it exists whenever SetDevice runs.
    static std::function<void(int)> device;
    return device;
}

}  // namespace

void Vibration::SetDevice(std::function<void(int ms)> pulse) {
    Device() = std::move(pulse);
}

bool Vibration::Supported() {
    return static_cast<bool>(Device());
}

void Vibration::Pulse(int ms) {
    if (ms > 0 && Device()) Device()(ms);
}

}  // namespace vl
