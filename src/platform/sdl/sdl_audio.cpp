/*
 * Plays decoded clips through a mixer that SDL's audio thread drains, while a worker thread opens
 * the device and decodes. DoLoad records an entry and queues its id; Work takes ids from the
 * queue, decodes with the lock released and stores the clip; StartVoice and StartMusic hand
 * finished clips to mixer_. mu_ guards entries_, queue_, the music fields and the mixing. Sounds
 * may be registered before or after Start, since the queue holds them until the worker comes.
 */
#include "platform/sdl/sdl_audio.h"

#include <opusfile.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/log.h"
#include "platform/resources.h"

namespace vl::sdl {

namespace {

// 1024 frames: 21 ms a callback, short enough that a blow lands with its
// picture, long enough that the mixing thread wakes 47 times a second.
constexpr int kDeviceFrames = 1024;

}  // namespace

SdlAudio::SdlAudio() {
    if (const char* path = std::getenv("VORLUNE_AUDIO_TRACE"); path && *path) {
        trace_ = std::fopen(path, "w");
        if (!trace_) Log::Error(std::string("audio: cannot write the trace ") + path);
    }
    if (trace_)
        mixer_.SetOnVoiceStart([this](int key, std::int64_t frame) {
            std::fprintf(trace_, "%lld %s\n", static_cast<long long>(frame),
                         std::filesystem::path(spec(key).path).stem().c_str());
            // Flushed line by line, so the trace is complete up to the last voice even if the
            // process is killed.
            std::fflush(trace_);
        });
}

// The order matters. stop_ is set under the lock so the worker cannot miss the wake-up between its
// test and its sleep. The join comes before the close because the worker may still be opening the
// device. Closing waits for the callback, which takes mu_, so the lock is released by then. The
// trace goes last, when no callback can write to it.
SdlAudio::~SdlAudio() {
    {
        std::lock_guard lk(mu_);
        stop_ = true;
    }
    cv_.notify_all();
    if (worker_.joinable()) worker_.join();
    if (SDL_AudioDeviceID dev = device_.exchange(0)) SDL_CloseAudioDevice(dev);
    if (audioUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (trace_) std::fclose(trace_);
}

void SdlAudio::Start() {
    // The thread stays joinable until the destructor joins it, which makes later calls do nothing.
    if (worker_.joinable()) return;
    worker_ = std::thread([this] { Work(); });
}

bool SdlAudio::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("audio: no sound system (") + SDL_GetError() + "); the game plays silently");
        return false;
    }
    // Kept apart from device_: the subsystem has to be shut down even when no device opens.
    audioUp_ = true;
    SDL_AudioSpec want{};
    want.freq = Mixer::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kDeviceFrames;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device wants.
    SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev == 0) {
        Log::Error(std::string("audio: no sound device (") + SDL_GetError() + "); the game plays silently");
        return false;
    }
    Log::Info(std::string("audio: ") + SDL_GetCurrentAudioDriver() + " device open");
    // 0 in device_ stands for no device: Work then skips decoding and the destructor has nothing
    // to close. SDL opens a device paused, so callbacks begin with the next call.
    device_ = dev;
    SDL_PauseAudioDevice(dev, 0);
    return true;
}

void SdlAudio::Work() {
    // The result is not needed: without a device the loop still empties the queue, leaving null
    // clips.
    OpenDevice();
    std::unique_lock lk(mu_);
    for (;;) {
        cv_.wait(lk, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        // Effects before music: a tap wants its click long before the
        // track has to start.
        auto next = std::min_element(queue_.begin(), queue_.end(), [this](SoundId a, SoundId b) {
            // The lowest group number goes first, then the lowest id: of id 5 in group 1 and ids 7
            // and 3 in group 0, 3 is next. Music comes last only while its group has the highest
            // number.
            const int ga = entries_[static_cast<std::size_t>(a)].group;
            const int gb = entries_[static_cast<std::size_t>(b)].group;
            return ga != gb ? ga < gb : a < b;
        });
        const SoundId id = *next;
        Entry& e = entries_[static_cast<std::size_t>(id)];
        // Copied because DoLoad may resize entries_ while the lock is off, which would leave e
        // dangling. For the same reason the entry is looked up again by index after the decode.
        const std::string path = e.path;
        const int group = e.group;
        lk.unlock();
        Mixer::ClipRef clip = device_.load() ? Decode(path) : nullptr;
        lk.lock();
        // Removes every copy of the id, so a sound queued twice before its turn is decoded once.
        std::erase(queue_, id);
        entries_[static_cast<std::size_t>(id)].clip = clip;
        // StartMusic was called before this track was ready, so it starts now with the volume and
        // fade kept from then. If another track has been asked for since, the ids differ and the
        // clip is only stored.
        if (clip && id == music_ && !musicPlaying_) {
            musicPlaying_ = true;
            mixer_.SetMusic(clip, group, musicVolume_, musicFade_);
        }
    }
}

Mixer::ClipRef SdlAudio::Decode(const std::string& path) {
    int err = 0;
    OggOpusFile* f = op_open_file(path.c_str(), &err);
    if (!f) {
        Log::Error("audio: cannot read " + path + " (opusfile error " + std::to_string(err) + ")");
        return nullptr;
    }
    auto clip = std::make_shared<Mixer::Clip>();
    // A file with more than two channels is kept as stereo; op_read_float_stereo mixes it down.
    clip->channels = std::clamp(op_channel_count(f, -1), 1, 2);
    if (ogg_int64_t total = op_pcm_total(f, -1); total > 0)
        clip->samples.reserve(static_cast<std::size_t>(total) * static_cast<std::size_t>(clip->channels));
    // op_read_float_stereo would double a mono file; the mixer spreads mono itself.
    std::vector<float> buf(5760 * 2);
    for (;;) {
        int n = clip->channels == 2 ? op_read_float_stereo(f, buf.data(), static_cast<int>(buf.size()))
                                    : op_read_float(f, buf.data(), static_cast<int>(buf.size()), nullptr);
        // A hole is a gap in the data that opusfile can read past; the other negative codes give
        // up the file.
        if (n == OP_HOLE) continue;
        if (n < 0) {
            Log::Error("audio: " + path + " is damaged (opusfile error " + std::to_string(n) + ")");
            op_free(f);
            return nullptr;
        }
        if (n == 0 || stop_) break;
        // n counts samples per channel: 960 from a stereo file adds 1920 floats.
        clip->samples.insert(clip->samples.end(), buf.begin(), buf.begin() + n * clip->channels);
    }
    op_free(f);
    // A decode cut short by stop_ is incomplete, so it is dropped.
    return stop_ ? nullptr : clip;
}

void SdlAudio::Callback(void* self, Uint8* stream, int len) {
    auto* a = static_cast<SdlAudio*>(self);
    std::lock_guard lk(a->mu_);
    // len is in bytes and a stereo float frame takes 8, so 8192 bytes are 1024 frames. This rests
    // on OpenDevice allowing no change of format.
    a->mixer_.Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

void SdlAudio::DoLoad(SoundId id, const SoundSpec& spec) {
    std::lock_guard lk(mu_);
    // Ids serve as indexes: id 4 on an empty vector makes five entries, the first four blank.
    if (entries_.size() <= static_cast<std::size_t>(id)) entries_.resize(static_cast<std::size_t>(id) + 1);
    entries_[static_cast<std::size_t>(id)] = {Resources::Root() + "/" + spec.path, spec.group, nullptr};
    queue_.push_back(id);
    cv_.notify_all();
}

void SdlAudio::StartVoice(SoundId id, float volume, float pitch) {
    std::lock_guard lk(mu_);
    const Mixer::ClipRef& clip = entries_[static_cast<std::size_t>(id)].clip;
    if (clip) mixer_.Start(id, clip, spec(id).group, volume, pitch, spec(id).maxVoices);
}

void SdlAudio::StartMusic(SoundId id, float volume, float fadeSeconds) {
    std::lock_guard lk(mu_);
    music_ = id;
    musicVolume_ = volume;
    musicFade_ = fadeSeconds;
    // kNoSound is no index, so it is tested before entries_ is touched. A track not decoded yet
    // also gives a null clip; musicPlaying_ then stays false, which lets Work start it later.
    Mixer::ClipRef clip = id == kNoSound ? nullptr : entries_[static_cast<std::size_t>(id)].clip;
    musicPlaying_ = clip != nullptr;
    mixer_.SetMusic(clip, id == kNoSound ? 0 : spec(id).group, volume, fadeSeconds);
}

void SdlAudio::SetGroupGain(int group, float gain) {
    std::lock_guard lk(mu_);
    mixer_.SetGroupGain(group, gain);
}

void SdlAudio::DoPause(bool paused) {
    // The device keeps running on silence: its output stays one unbroken
    // stream (the trace's frames count it), and a silent callback costs
    // nothing worth a second lock order.
    std::lock_guard lk(mu_);
    mixer_.SetPaused(paused);
}

}  // namespace vl::sdl
