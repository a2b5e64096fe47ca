#pragma once
// The window build's sound: SDL2's audio device fed by our Mixer, sounds
// decoded from Ogg Opus with libopusfile.
//
// Start() hands the slow parts to a thread of its own: opening the device
// (a round of talks with the sound server) and decoding every registered
// file, effects first and music last. The frame never waits for either:
// a play of a sound not decoded yet is dropped, and the music asked for
// starts as soon as its track is ready. Without a device (none present,
// or the server refuses) the game plays silently and the log says so once.
//
// Locks: one mutex guards the mixer and the decoded clips; the device's
// callback takes it to mix. No SDL call that waits for the callback is
// made while holding it. Pausing silences the mixer; the device runs on.
//
// $VORLUNE_AUDIO_TRACE names a file that gets one line per voice started,
// "<output frame> <sound name>": the disk-driver test lines the recording
// up with it.

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/mixer.h"

namespace vl::sdl {

class SdlAudio : public Audio {
  public:
    SdlAudio();
    ~SdlAudio() override;

    // Opens the device and decodes in the background; the first call only.
    void Start();

  protected:
    void DoLoad(SoundId id, const SoundSpec& spec) override;
    void StartVoice(SoundId id, float volume, float pitch) override;
    void StartMusic(SoundId id, float volume, float fadeSeconds) override;
    void SetGroupGain(int group, float gain) override;
    void DoPause(bool paused) override;

  private:
    static void Callback(void* self, Uint8* stream, int len);
    void Work();
    bool OpenDevice();
    Mixer::ClipRef Decode(const std::string& path);

    std::mutex mu_;
    std::condition_variable cv_;
    Mixer mixer_;
    // What the worker needs of each registered sound (the base's specs are
    // the main thread's).
    struct Entry {
        std::string path;
        int group = 0;
        Mixer::ClipRef clip;
    };
    std::vector<Entry> entries_;
    std::vector<SoundId> queue_;  // registered, not decoded yet
    // Quitting: the worker leaves even a decode half done.
    std::atomic<bool> stop_{false};
    // The music asked for, started when its clip arrives.
    SoundId music_ = kNoSound;
    float musicVolume_ = 1;
    float musicFade_ = 0;
    bool musicPlaying_ = false;

    std::atomic<SDL_AudioDeviceID> device_{0};
    bool audioUp_ = false;
    std::thread worker_;
    std::FILE* trace_ = nullptr;
};

}  // namespace vl::sdl
