#pragma once
// A full-screen fade to black and back, from the UI pool ("BlackScreenEff"):
// 1 s to black, darkestAct, 1 s back, then it returns to the pool. Callers
// set darkestAct before Show() to do their work behind the black screen; it
// runs at most once, because every fade clears it at its end.

#include <functional>

#include "platform/component.h"

namespace vl {
class Image;
}

class BlackScrnEffSc : public vl::ComponentOf<BlackScrnEffSc> {
  public:
    static constexpr const char* BLACK_SCREEN_EFF = "BlackScreenEff";
    static constexpr float FADE_TIME = 1.0f;

    static inline std::function<void()> darkestAct;

    BlackScrnEffSc() = default;
    BlackScrnEffSc(const BlackScrnEffSc& o) : vl::ComponentOf<BlackScrnEffSc>(o) {}

    vl::Image* img = nullptr;

    static void Show();
    void OnCreate() override;
    void OnActivate() override;
};
