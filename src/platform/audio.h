#pragma once
// Sound output as the game sees it: sounds registered once, then played by
// handle; one music track at a time, looped, cross-faded when it changes;
// mute groups; pause and resume of everything.
//
// The policy lives here, the same for every backend:
//   - a play of a sound whose group is muted is dropped;
//   - two plays of one sound closer than its minSpacing (seconds of the
//     clock below, real time) keep only the first, so a fast fight does not
//     turn into a roar;
//   - each play picks its pitch in [1 - pitchVariation, 1 + pitchVariation]
//     from a generator of its own, never the game's, so sound never changes
//     what a seed replays.
// A backend only starts voices; it also keeps at most maxVoices of one
// sound sounding at once, the oldest giving way.
//
// Nothing here may block the frame: a backend decodes and opens its device
// in the background and drops plays of sounds that are not ready yet. A
// backend that has no device plays nothing and says so once in the log.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace vl {

struct SoundSpec {
    // Under the resource root, with its extension: "Sounds/blow.ogg".
    std::string path;
    int group = 0;
    float volume = 1;
    float pitchVariation = 0;
    int maxVoices = 4;
    float minSpacing = 0;
};

using SoundId = int;
constexpr SoundId kNoSound = -1;

class Audio {
  public:
    Audio();
    virtual ~Audio() = default;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Tells backends apart even when a new one takes an old one's address.
    std::uint64_t serial() const { return serial_; }

    // Registers a sound; loading happens in the backend's own time.
    SoundId Load(SoundSpec spec);
    const SoundSpec& spec(SoundId id) const { return specs_.at(static_cast<std::size_t>(id)); }
    int soundCount() const { return static_cast<int>(specs_.size()); }

    // `volume` multiplies the sound's own.
    void Play(SoundId id, float volume = 1);
    // Loops `id` from its start, fading the track before out over
    // fadeSeconds while this one fades in. The track already playing is
    // left alone; kNoSound fades the music out.
    void PlayMusic(SoundId id, float fadeSeconds);
    SoundId music() const { return music_; }

    void SetGroupMuted(int group, bool muted);
    bool groupMuted(int group) const;
    // Everything holds while paused (music keeps its place); plays are dropped.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // The clock minSpacing is measured on; a steady wall clock until set
    // (the app sets the engine's unscaled time). A new clock starts the
    // spacing afresh, and so does a clock that went back.
    void SetClock(std::function<double()> now);
    void SeedPitch(std::uint64_t seed) { pitchRng_.seed(seed); }

    // The backend the game plays through: a silent one until the app sets
    // its own. Not owned.
    static Audio& Current();
    static void SetCurrent(Audio* audio);
    // The backend set, or null while the silent one stands in.
    static Audio* Installed();

  protected:
    virtual void DoLoad(SoundId id, const SoundSpec& spec) = 0;
    virtual void StartVoice(SoundId id, float volume, float pitch) = 0;
    virtual void StartMusic(SoundId id, float volume, float fadeSeconds) = 0;
    virtual void SetGroupGain(int group, float gain) = 0;
    virtual void DoPause(bool paused) = 0;

  private:
    double Now() const;

    std::uint64_t serial_;
    std::vector<SoundSpec> specs_;
    std::vector<double> lastStart_;
    std::vector<int> mutedGroups_;
    SoundId music_ = kNoSound;
    bool paused_ = false;
    std::function<double()> clock_;
    std::mt19937 pitchRng_{0x5eed};
};

}  // namespace vl
