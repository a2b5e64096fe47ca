#pragma once
// The backend without a device: headless runs and tests. It plays nothing
// and, when asked to, writes down what would have been heard, in order, so
// a test can read the sounds of a scripted fight.

#include <string>
#include <vector>

#include "platform/audio.h"

namespace vl {

class NullAudio : public Audio {
  public:
    struct Played {
        // A sound, or the music changing to `name` ("" when it stopped).
        bool music = false;
        // The file's name without folder and extension: "blow".
        std::string name;
        float volume = 1;
        float pitch = 1;
    };

    explicit NullAudio(bool record = true) : record_(record) {}

    const std::vector<Played>& played() const { return played_; }
    // Only the names of the sounds (not the music), in order.
    std::vector<std::string> soundNames() const;
    void Clear() { played_.clear(); }

  protected:
    void DoLoad(SoundId, const SoundSpec&) override {}
    void StartVoice(SoundId id, float volume, float pitch) override;
    void StartMusic(SoundId id, float volume, float fadeSeconds) override;
    void SetGroupGain(int, float) override {}
    void DoPause(bool) override {}

  private:
    std::string NameOf(SoundId id) const;

    bool record_;
    std::vector<Played> played_;
};

}  // namespace vl
