#include "shell/game_sound.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/audio.h"
#include "platform/vibration.h"
#include "shell/player_settings.h"

namespace {

struct Row {
    Sfx sfx;
    const char* file;
    float volume;
    // Each play's pitch within 1 ± this: a blow heard forty times a fight
    // must not sound like a machine.
    float pitchVariation;
    // At fight speed 4 blows come every 0.175 s and tips stack up; these
    // keep the sounds from piling into a roar.
    int maxVoices;
    float minSpacing;
    // A buzz on phones, milliseconds (0: none): hits on the hero and spending.
    int vibrateMs;
};

// In the order of Sfx.
constexpr Row kTable[] = {
    {Sfx::Button, "button", 0.55f, 0.04f, 2, 0.04f, 0},
    {Sfx::Blow, "blow", 0.8f, 0.08f, 3, 0.05f, 0},
    {Sfx::Critical, "critical", 0.9f, 0.05f, 2, 0.05f, 25},
    {Sfx::Dodge, "dodge", 0.7f, 0.06f, 2, 0.05f, 0},
    {Sfx::Rebound, "rebound", 0.7f, 0.06f, 2, 0.05f, 0},
    {Sfx::Heal, "heal", 0.5f, 0.03f, 2, 0.1f, 0},
    {Sfx::HeroHurt, "hero_hurt", 0.8f, 0.08f, 3, 0.05f, 15},
    {Sfx::MonsterKilled, "monster_killed", 0.9f, 0.04f, 1, 0.1f, 0},
    {Sfx::HeroKilled, "hero_killed", 1.0f, 0.0f, 1, 0.2f, 80},
    {Sfx::CoinDrop, "coin_drop", 0.7f, 0.05f, 2, 0.05f, 0},
    {Sfx::CoinPickup, "coin_pickup", 0.7f, 0.03f, 3, 0.05f, 0},
    {Sfx::Devour, "devour", 0.9f, 0.0f, 1, 0.2f, 40},
    {Sfx::StarUp, "star_up", 0.9f, 0.0f, 1, 0.1f, 30},
    {Sfx::Wish, "wish", 0.8f, 0.0f, 1, 0.1f, 0},
    {Sfx::Purchase, "purchase", 0.8f, 0.02f, 1, 0.05f, 20},
    {Sfx::Descent, "descent", 0.8f, 0.0f, 1, 0.2f, 0},
    {Sfx::Victory, "victory", 1.0f, 0.0f, 1, 0.5f, 60},
    {Sfx::Defeat, "defeat", 1.0f, 0.0f, 1, 0.5f, 0},
    {Sfx::Diamonds, "diamonds", 0.8f, 0.0f, 1, 0.1f, 20},
    {Sfx::Refused, "refused", 0.45f, 0.0f, 1, 0.15f, 0},
};
constexpr bool InOrder() {
    for (std::size_t i = 0; i < std::size(kTable); ++i)
        if (static_cast<std::size_t>(kTable[i].sfx) != i) return false;
    return std::size(kTable) == static_cast<std::size_t>(Sfx::Count);
}
static_assert(InOrder(), "one row per Sfx, in the order of Sfx");

constexpr const char* kMusicFiles[] = {"", "music_calm", "music_run"};
constexpr float kMusicVolume = 0.45f;
constexpr float kMusicFade = 1.2f;

struct State {
    vl::Audio* audio = nullptr;  // the backend the ids below belong to
    std::uint64_t serial = 0;
    std::array<vl::SoundId, std::size(kTable)> ids{};
    std::array<vl::SoundId, std::size(kMusicFiles)> music{};
    Music wanted = Music::None;
};

State& S() {
    static State s;
    return s;
}

std::string PathOf(const char* file) {
    return std::string("Sounds/") + file + ".ogg";
}

// The table registered with the current backend, once per backend.
State& Ready() {
    State& s = S();
    vl::Audio& a = vl::Audio::Current();
    if (s.audio == &a && s.serial == a.serial()) return s;
    s.audio = &a;
    s.serial = a.serial();
    for (std::size_t i = 0; i < std::size(kTable); ++i) {
        const Row& r = kTable[i];
        s.ids[i] = a.Load({PathOf(r.file), GameSound::kEffects, r.volume, r.pitchVariation,
                           r.maxVoices, r.minSpacing});
    }
    s.music[0] = vl::kNoSound;
    for (std::size_t i = 1; i < std::size(kMusicFiles); ++i)
        s.music[i] = a.Load({PathOf(kMusicFiles[i]), GameSound::kMusicGroup, kMusicVolume, 0, 1, 0});
    s.wanted = Music::None;
    a.SetGroupMuted(GameSound::kEffects, !PlayerSettings::Ins().sound());
    return s;
}

}  // namespace

void GameSound::Play(Sfx sfx) {
    const auto i = static_cast<std::size_t>(sfx);
    if (i >= std::size(kTable)) return;
    State& s = Ready();
    s.audio->Play(s.ids[i]);
    const PlayerSettings& settings = PlayerSettings::Ins();
    if (kTable[i].vibrateMs > 0 && settings.vibration() && !s.audio->paused())
        vl::Vibration::Pulse(kTable[i].vibrateMs);
}

void GameSound::PlayMusic(Music music) {
    State& s = Ready();
    s.wanted = music;
    if (PlayerSettings::Ins().music())
        s.audio->PlayMusic(s.music[static_cast<std::size_t>(music)], kMusicFade);
}

void GameSound::ApplySettings() {
    State& s = Ready();
    const PlayerSettings& settings = PlayerSettings::Ins();
    s.audio->SetGroupMuted(kEffects, !settings.sound());
    // Music switched off is stopped, not muted: a silent track would keep
    // the device and a core busy for nothing.
    s.audio->PlayMusic(settings.music() ? s.music[static_cast<std::size_t>(s.wanted)] : vl::kNoSound,
                       kMusicFade);
}

void GameSound::SetPaused(bool paused) {
    Ready().audio->SetPaused(paused);
}

const char* GameSound::FileOf(Sfx sfx) {
    const auto i = static_cast<std::size_t>(sfx);
    return i < std::size(kTable) ? kTable[i].file : "";
}

const char* GameSound::FileOf(Music music) {
    return kMusicFiles[static_cast<std::size_t>(music)];
}
