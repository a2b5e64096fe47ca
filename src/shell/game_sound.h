#pragma once
// The game's sounds: one table from each game event to its sound file and
// how it plays (volume, pitch spread, voices at once, spacing, and a buzz
// on phones). Every place an event happens calls Play with its event and
// nothing else; the switches of PlayerSettings decide what is heard.
//
// The table is registered with the current audio backend on first use, and
// again whenever the app or a test installs another backend.

enum class Sfx {
    Button,
    Blow,
    Critical,
    Dodge,
    Rebound,
    Heal,
    HeroHurt,
    MonsterKilled,
    HeroKilled,
    CoinDrop,
    CoinPickup,
    Devour,
    StarUp,
    Wish,
    Purchase,
    Descent,
    Victory,
    Defeat,
    Diamonds,
    Refused,
    Count
};

enum class Music { None, Calm, Run };

class GameSound {
  public:
    static constexpr int kEffects = 0;
    static constexpr int kMusicGroup = 1;

    static void Play(Sfx sfx);
    // Between runs Calm, in a run Run; changes cross-fade.
    static void PlayMusic(Music music);
    // Follows the switches of PlayerSettings (muting, music, vibration).
    static void ApplySettings();
    // Everything holds while the app is paused (page hidden, window minimised).
    static void SetPaused(bool paused);

    // The file name of an event's sound ("blow"), for tests and the tools.
    static const char* FileOf(Sfx sfx);
    static const char* FileOf(Music music);
};
