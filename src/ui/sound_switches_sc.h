#pragma once
// The 音效, 音乐 and 振动 switches, on the start screen and in the run's
// settings dialog: three toggles under this node ("soundTog", "musicTog",
// "vibrateTog"), each with a "Checkmark" lit while on and a "Txt" label.
// They show PlayerSettings whenever the node is shown and write it when
// tapped; 振动 is hidden where the device cannot buzz.

#include "platform/component.h"

namespace vl {
class Toggle;
}

class SoundSwitchesSc : public vl::ComponentOf<SoundSwitchesSc> {
  public:
    static constexpr const char* SOUND_TOG = "soundTog";
    static constexpr const char* MUSIC_TOG = "musicTog";
    static constexpr const char* VIBRATE_TOG = "vibrateTog";

    SoundSwitchesSc() = default;
    // A copy finds its own toggles when it is created.
    SoundSwitchesSc(const SoundSwitchesSc& o) : vl::ComponentOf<SoundSwitchesSc>(o) {}

    void OnCreate() override;
    void OnActivate() override;

  private:
    void Show();
    void Colour(vl::Toggle* t);

    vl::Toggle* sound_ = nullptr;
    vl::Toggle* music_ = nullptr;
    vl::Toggle* vibrate_ = nullptr;
};
