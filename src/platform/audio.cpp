/*
 * Decides which sounds and music reach the backend, whose virtual methods do the actual output.
 * Load gives each sound an id that indexes both specs_ and lastStart_; Play then filters by pause,
 * mute and spacing before it starts a voice. The installed backend is a process-wide pointer, with
 * a silent one behind it.
 */
#include "platform/audio.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "platform/null_audio.h"

namespace vl {

namespace {

Audio* g_current = nullptr;
std::uint64_t g_serials = 0;

}  // namespace

Audio::Audio() : serial_(++g_serials) {}

Audio& Audio::Current() {
    // The silent fallback keeps no record: nobody reads it, and a long
    // headless run would only grow it.
    static NullAudio silent(/*record=*/false);
    return g_current ? *g_current : silent;
}

void Audio::SetCurrent(Audio* audio) {
    g_current = audio;
}

Audio* Audio::Installed() {
    return g_current;
}

SoundId Audio::Load(SoundSpec spec) {
    const SoundId id = static_cast<SoundId>(specs_.size());
    spec.maxVoices = std::max(1, spec.maxVoices);
    spec.pitchVariation = std::clamp(spec.pitchVariation, 0.0f, 0.5f);
    specs_.push_back(std::move(spec));
    // Minus infinity makes the first play pass any spacing.
    lastStart_.push_back(-std::numeric_limits<double>::infinity());
    DoLoad(id, specs_.back());
    return id;
}

void Audio::SetClock(std::function<double()> now) {
    clock_ = std::move(now);
    // Times from two clocks can't be compared: an old stamp of 3.00 would wrongly block a play at
    // 3.01 on the new one.
    std::fill(lastStart_.begin(), lastStart_.end(), -std::numeric_limits<double>::infinity());
}

double Audio::Now() const {
    if (clock_) return clock_();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Audio::Play(SoundId id, float volume) {
    if (id < 0 || id >= soundCount() || paused_) return;
    const SoundSpec& s = spec(id);
    if (groupMuted(s.group)) return;
    const double now = Now();
    double& last = lastStart_[static_cast<std::size_t>(id)];
    // A dropped play doesn't move the stamp: with spacing 0.05 and a start at 10.00, 10.03 is
    // dropped and 10.06 sounds. A clock that went back fails the first test, so the play goes
    // through.
    if (now >= last && now - last < s.minSpacing) return;
    last = now;
    float pitch = 1;
    if (s.pitchVariation > 0)
        pitch = std::uniform_real_distribution<float>(1 - s.pitchVariation,
                                                      1 + s.pitchVariation)(pitchRng_);
    StartVoice(id, std::clamp(volume, 0.0f, 1.0f) * s.volume, pitch);
}

void Audio::PlayMusic(SoundId id, float fadeSeconds) {
    if (id >= soundCount()) id = kNoSound;
    if (id < 0) id = kNoSound;
    // Asking again for the current track doesn't restart it.
    if (id == music_) return;
    music_ = id;
    StartMusic(id, id == kNoSound ? 0 : spec(id).volume, std::max(0.0f, fadeSeconds));
}

void Audio::SetGroupMuted(int group, bool muted) {
    if (muted == groupMuted(group)) return;
    if (muted)
        mutedGroups_.push_back(group);
    else
        std::erase(mutedGroups_, group);
    SetGroupGain(group, muted ? 0.0f : 1.0f);
}

bool Audio::groupMuted(int group) const {
    return std::find(mutedGroups_.begin(), mutedGroups_.end(), group) != mutedGroups_.end();
}

void Audio::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    DoPause(paused);
}

}  // namespace vl
