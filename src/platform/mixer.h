#pragma once
// The software mixer under the window build's audio device: decoded clips
// in, 48 kHz interleaved stereo float out. No device, no locks, no
// allocation while mixing, so it is tested as a plain object; the device's
// backend calls it under its own lock.
//
// Voices play a clip once at a pitch (linear interpolation), with a volume,
// in a mute group. A sound keeps at most maxVoices voices: a new one past
// that makes the oldest fade out over a few milliseconds rather than cut
// (a cut is a click). Music is a looped clip; changing it fades the old
// track out while the new one fades in. Group gains glide too. The sum is
// clamped to [-1, 1]: the sounds are made with headroom, the clamp only
// keeps a pile-up from wrapping around.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vl {

class Mixer {
  public:
    static constexpr int kRate = 48000;
    // Voices at once of all sounds together; the oldest gives way.
    static constexpr int kMaxVoices = 24;
    // A voice given way fades over this long; a group's gain moves at most
    // this fast (full scale in this time), spread over the block it changes in.
    static constexpr float kGlideSeconds = 0.005f;

    struct Clip {
        std::vector<float> samples;  // interleaved
        int channels = 1;            // 1 or 2
        std::size_t frames() const { return channels ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    };
    using ClipRef = std::shared_ptr<const Clip>;

    Mixer();

    // `key` tells voices of the same sound apart (for maxVoices).
    void Start(int key, ClipRef clip, int group, float volume, float pitch, int maxVoices);
    // Null fades the music out.
    void SetMusic(ClipRef clip, int group, float volume, float fadeSeconds);
    void SetGroupGain(int group, float gain);
    // Paused, Mix writes silence and no voice or track moves on.
    void SetPaused(bool paused) { paused_ = paused; }

    void Mix(float* out, int frames);

    // Nothing would sound: no voice and no music (a backend may stop its
    // device then).
    bool idle() const { return voices_.empty() && tracks_.empty(); }
    int voiceCount() const { return static_cast<int>(voices_.size()); }
    int voicesOf(int key) const;
    // Frames written by Mix so far, silence while paused included: the
    // frame of the device's output stream.
    std::int64_t framesMixed() const { return mixed_; }
    // Called (inside Start) with the key and the output frame a voice's
    // first sample lands on: the disk test lines its recording up with it.
    void SetOnVoiceStart(std::function<void(int key, std::int64_t frame)> fn) { onStart_ = std::move(fn); }

  private:
    struct Voice {
        ClipRef clip;
        int key;
        int group;
        float volume;
        float pitch;
        double pos = 0;
        std::int64_t started;
        int fadeLeft = -1;  // frames left of a fade-out; -1 when not fading
    };
    struct Track {
        ClipRef clip;
        int group;
        float volume;
        std::size_t pos = 0;
        float gain;
        float step;  // per frame, towards 1 (in) or 0 (out)
    };
    struct Group {
        int id;
        float gain;    // at the start of the block being mixed
        float target;
        float end;     // at its end
    };

    Group& GroupOf(int id);
    void GiveWay(Voice& v);
    // Adds one voice into out; false when it has ended.
    bool MixVoice(Voice& v, const Group& g, float* out, int frames);
    bool MixTrack(Track& t, const Group& g, float* out, int frames);

    std::vector<Voice> voices_;
    std::vector<Track> tracks_;
    std::vector<Group> groups_;
    bool paused_ = false;
    std::int64_t mixed_ = 0;
    std::function<void(int, std::int64_t)> onStart_;
};

}  // namespace vl
