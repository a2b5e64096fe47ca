#pragma once
// The page build's sound: the browser's Web Audio through audio_bridge.js.
// The browser mixes, resamples and decodes (the same Ogg Opus files as the
// window); the policy of Audio is the same as everywhere.

#include "platform/audio.h"

namespace vl::web {

class WebAudio : public Audio {
  protected:
    void DoLoad(SoundId id, const SoundSpec& spec) override;
    void StartVoice(SoundId id, float volume, float pitch) override;
    void StartMusic(SoundId id, float volume, float fadeSeconds) override;
    void SetGroupGain(int group, float gain) override;
    void DoPause(bool paused) override;
};

}  // namespace vl::web
