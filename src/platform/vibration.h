#pragma once
// A short buzz of the device, where it has one (phones in the page build).
// Without a device Supported() is false and Pulse() does nothing; the game
// hides its switch then.

#include <functional>

namespace vl {

class Vibration {
  public:
    // Installed by the backend that can buzz; null removes it.
    static void SetDevice(std::function<void(int ms)> pulse);
    static bool Supported();
    static void Pulse(int ms);
};

}  // namespace vl
