/*
 * While record_ is on, logs started voices and music in played_, from which soundNames lists the
 * voices in starting order.
 */
#include "platform/null_audio.h"

#include <filesystem>

namespace vl {

std::vector<std::string> NullAudio::soundNames() const {
    std::vector<std::string> out;
    for (const Played& p : played_)
        if (!p.music) out.push_back(p.name);
    return out;
}

std::string NullAudio::NameOf(SoundId id) const {
    // Negative ids never reach spec; a path "sfx/hit.wav" would give "hit".
    if (id < 0) return "";
    return std::filesystem::path(spec(id).path).stem().string();
}

void NullAudio::StartVoice(SoundId id, float volume, float pitch) {
    if (record_) played_.push_back({false, NameOf(id), volume, pitch});
}

void NullAudio::StartMusic(SoundId id, float volume, float) {
    if (record_) played_.push_back({true, NameOf(id), volume, 1});
}

}  // namespace vl
