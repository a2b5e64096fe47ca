/*
 * Turns the requests of Audio into calls on the page's bridge, with ids and gains passed unchanged
 * and no state kept here.
 */
#include "platform/web/web_audio.h"

#include "platform/resources.h"
#include "platform/web/audio_bridge.h"

namespace vl::web {

void WebAudio::DoLoad(SoundId id, const SoundSpec& spec) {
    // The joined path is a temporary, so its pointer is valid only until this call returns.
    vl_audio_load(id, (Resources::Root() + "/" + spec.path).c_str(), spec.group);
}

void WebAudio::StartVoice(SoundId id, float volume, float pitch) {
    vl_audio_play(id, volume, pitch, spec(id).maxVoices);
}

void WebAudio::StartMusic(SoundId id, float volume, float fadeSeconds) {
    vl_audio_music(id, volume, fadeSeconds);
}

void WebAudio::SetGroupGain(int group, float gain) {
    vl_audio_group_gain(group, gain);
}

void WebAudio::DoPause(bool paused) {
    vl_audio_pause(paused ? 1 : 0);
}

}  // namespace vl::web
