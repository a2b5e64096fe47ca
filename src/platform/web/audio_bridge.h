#pragma once
// The page's side of the browser's sound (audio_bridge.js, linked as a
// library): Web Audio for the sounds and the music, and the phone's buzz.
//
// Browsers start audio only from a touch, so the AudioContext is created by
// the first pointer or key event on the page; files are decoded then, by
// the browser, straight from the packed resources (/res). Until then, and
// while a file is still being decoded, plays are dropped.

extern "C" {

// Registers sound `id`: its file in the page's file system and its mute group.
void vl_audio_load(int id, const char* path, int group);
// Starts a voice; past maxVoices of this sound the oldest fades out.
void vl_audio_play(int id, float volume, float pitch, int maxVoices);
// Loops sound `id` (-1: none), cross-fading from the track before.
void vl_audio_music(int id, float volume, float fadeSeconds);
void vl_audio_group_gain(int group, float gain);
// Suspends or resumes the AudioContext.
void vl_audio_pause(int paused);
// 1 when the device can buzz (navigator.vibrate).
int vl_page_can_vibrate();
void vl_page_vibrate(int ms);
}
