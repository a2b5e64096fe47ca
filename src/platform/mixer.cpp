/*
 * Adds playing clips into a stereo float buffer, one block per Mix call. Start and SetMusic add
 * voices and tracks and set fades going; Mix fixes where each group's gain will stand at the end
 * of the block, then adds voices and tracks along that ramp, drops the ended ones and clamps the
 * sum. Both register their group beforehand, so Mix finds it without growing groups_.
 */
#include "platform/mixer.h"

#include <algorithm>
#include <cmath>

namespace vl {

namespace {

constexpr int kGlideFrames = static_cast<int>(Mixer::kGlideSeconds * Mixer::kRate);

// Left and right of a clip's frame.
inline void FrameOf(const Mixer::Clip& c, std::size_t i, float& l, float& r) {
    if (c.channels == 2) {
        l = c.samples[2 * i];
        r = c.samples[2 * i + 1];
    } else {
        l = r = c.samples[i];
    }
}

}  // namespace

Mixer::Mixer() {
    voices_.reserve(kMaxVoices + 1);
    tracks_.reserve(4);
    groups_.reserve(8);
}

Mixer::Group& Mixer::GroupOf(int id) {
    for (Group& g : groups_)
        if (g.id == id) return g;
    groups_.push_back({id, 1, 1, 1});
    return groups_.back();
}

int Mixer::voicesOf(int key) const {
    // Fading voices are not counted, so Start's loop stops as soon as enough have been told to
    // give way.
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [key](const Voice& v) {
        return v.key == key && v.fadeLeft < 0;
    }));
}

void Mixer::GiveWay(Voice& v) {
    // A fade already running is left alone; restarting it would jump back to full gain.
    if (v.fadeLeft < 0) v.fadeLeft = kGlideFrames;
}

void Mixer::Start(int key, ClipRef clip, int group, float volume, float pitch, int maxVoices) {
    if (!clip || clip->frames() == 0 || pitch <= 0) return;
    GroupOf(group);
    // Oldest first: voices_ is in order of starting.
    for (auto it = voices_.begin(); it != voices_.end() && voicesOf(key) >= maxVoices; ++it)
        if (it->key == key) GiveWay(*it);
    if (static_cast<int>(voices_.size()) >= kMaxVoices) voices_.erase(voices_.begin());
    voices_.push_back({std::move(clip), key, group, volume, pitch, 0, mixed_, -1});
    if (onStart_) onStart_(key, mixed_);
}

void Mixer::SetMusic(ClipRef clip, int group, float volume, float fadeSeconds) {
    // At least one frame, so a fade time of zero does not divide by zero; the old tracks then end
    // on the next mixed frame.
    const float frames = std::max(1.0f, fadeSeconds * kRate);
    for (Track& t : tracks_) t.step = -1.0f / frames;
    if (!clip || clip->frames() == 0) return;
    GroupOf(group);
    if (tracks_.size() >= 3) tracks_.erase(tracks_.begin());
    const bool fade = fadeSeconds > 0;
    tracks_.push_back({std::move(clip), group, volume, 0, fade ? 0.0f : 1.0f, fade ? 1.0f / frames : 0.0f});
}

void Mixer::SetGroupGain(int group, float gain) {
    GroupOf(group).target = std::clamp(gain, 0.0f, 1.0f);
}

bool Mixer::MixVoice(Voice& v, const Group& g, float* out, int frames) {
    const Clip& c = *v.clip;
    const std::size_t n = c.frames();
    const float dg = (g.end - g.gain) / static_cast<float>(frames);
    for (int i = 0; i < frames; ++i) {
        const std::size_t at = static_cast<std::size_t>(v.pos);
        if (at >= n || v.fadeLeft == 0) return false;
        float l, r;
        FrameOf(c, at, l, r);
        // At pitch 1 the position stays whole, so there is nothing to interpolate; the clip's last
        // frame has no successor and is used as it is.
        if (v.pitch != 1 && at + 1 < n) {
            const float f = static_cast<float>(v.pos - static_cast<double>(at));
            float l2, r2;
            FrameOf(c, at + 1, l2, r2);
            l += (l2 - l) * f;
            r += (r2 - r) * f;
        }
        float gain = v.volume * (g.gain + dg * static_cast<float>(i));
        // The old count is used, then lowered: the first fading frame plays at full gain, and at 0
        // the voice ends.
        if (v.fadeLeft > 0) gain *= static_cast<float>(v.fadeLeft--) / kGlideFrames;
        out[2 * i] += l * gain;
        out[2 * i + 1] += r * gain;
        v.pos += v.pitch;
    }
    return static_cast<std::size_t>(v.pos) < n && v.fadeLeft != 0;
}

bool Mixer::MixTrack(Track& t, const Group& g, float* out, int frames) {
    const Clip& c = *t.clip;
    const std::size_t n = c.frames();
    const float dg = (g.end - g.gain) / static_cast<float>(frames);
    for (int i = 0; i < frames; ++i) {
        t.gain = std::clamp(t.gain + t.step, 0.0f, 1.0f);
        // Only a falling track ends at 0; one fading in has already been raised by its first step.
        if (t.step < 0 && t.gain <= 0) return false;
        float l, r;
        FrameOf(c, t.pos, l, r);
        const float gain = t.volume * t.gain * (g.gain + dg * static_cast<float>(i));
        out[2 * i] += l * gain;
        out[2 * i + 1] += r * gain;
        if (++t.pos == n) t.pos = 0;
    }
    return true;
}

void Mixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + 2 * frames, 0.0f);
    if (paused_) {
        mixed_ += frames;
        return;
    }
    for (Group& g : groups_) {
        // A block of a quarter of kGlideFrames may move a gain by 0.25 at most, so a change from 1
        // to 0 takes four such blocks.
        const float most = static_cast<float>(frames) / kGlideFrames;
        g.end = g.gain + std::clamp(g.target - g.gain, -most, most);
    }
    for (auto it = voices_.begin(); it != voices_.end();)
        it = MixVoice(*it, GroupOf(it->group), out, frames) ? it + 1 : voices_.erase(it);
    for (auto it = tracks_.begin(); it != tracks_.end();)
        it = MixTrack(*it, GroupOf(it->group), out, frames) ? it + 1 : tracks_.erase(it);
    // Done only after voices and tracks have used the old start value for their ramps.
    for (Group& g : groups_) g.gain = g.end;
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    mixed_ += frames;
}

}  // namespace vl
