/*
 * Checks which play requests NullAudio records, and at what volume and pitch. Sounds are loaded
 * first, and the ids returned drive the later calls. The fixture's clock reads a plain member, so
 * time moves only when a test assigns to it.
 */
#include "platform/audio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/null_audio.h"
#include "platform/random.h"

namespace {

using Names = std::vector<std::string>;

struct AudioTest : ::testing::Test {
    vl::NullAudio audio;
    double now = 0;
    AudioTest() { audio.SetClock([this] { return now; }); }
};

TEST_F(AudioTest, PlaysOfOneSoundCloserThanItsSpacingKeepOnlyTheFirst) {
    const vl::SoundId blow = audio.Load({"Sounds/blow.ogg", 0, 1, 0, 3, 0.05f});
    const vl::SoundId coin = audio.Load({"Sounds/coin.ogg", 0, 1, 0, 3, 0.05f});
    // The spacing of 0.05 counts from the last play that was kept: 0.02 and 0.049 are too close to
    // 0.0, but 0.06 passes although the dropped play was only 0.011 earlier. So 0.0, 0.06 and 0.2
    // remain, for each sound separately.
    for (double t : {0.0, 0.02, 0.049, 0.06, 0.2}) {
        now = t;
        audio.Play(blow);
        audio.Play(coin);
    }
    EXPECT_EQ(audio.soundNames(), (Names{"blow", "coin", "blow", "coin", "blow", "coin"}));
}

TEST_F(AudioTest, MutedGroupsAndAPauseDropPlaysAndTheMusicChangesOnlyWhenItDiffers) {
    const vl::SoundId tap = audio.Load({"Sounds/tap.ogg", 0});
    const vl::SoundId loop = audio.Load({"Sounds/loop.ogg", 1, 0.5f});
    audio.SetGroupMuted(0, true);
    audio.Play(tap);
    audio.PlayMusic(loop, 1);  // another group: goes on
    audio.PlayMusic(loop, 1);  // already playing: nothing
    audio.SetGroupMuted(0, false);
    audio.Play(tap);
    audio.SetPaused(true);
    audio.Play(tap);
    audio.SetPaused(false);
    audio.PlayMusic(vl::kNoSound, 1);
    audio.PlayMusic(99, 1);  // not a sound: the same as none
    // The third entry is the music ending, recorded with an empty name; 99 then adds nothing, as
    // no music is left to stop.
    ASSERT_EQ(audio.played().size(), 3u);
    EXPECT_TRUE(audio.played()[0].music);
    EXPECT_EQ(audio.played()[0].name, "loop");
    EXPECT_FLOAT_EQ(audio.played()[0].volume, 0.5f);
    EXPECT_EQ(audio.played()[1].name, "tap");
    EXPECT_TRUE(audio.played()[2].music);
    EXPECT_EQ(audio.played()[2].name, "");
}

TEST_F(AudioTest, PitchSpreadsWithinItsRangeAndNeverDrawsFromTheGamesGenerator) {
    // The final 0 is the spacing: without it the 200 plays, all at time 0, would be dropped after
    // the first.
    const vl::SoundId hit = audio.Load({"Sounds/hit.ogg", 0, 0.8f, 0.1f, 4, 0});
    vl::Random::Seed(42);
    const int first = vl::Random::Range(0, 1 << 30);
    vl::Random::Seed(42);
    for (int i = 0; i < 200; ++i) audio.Play(hit, 0.5f);
    EXPECT_EQ(vl::Random::Range(0, 1 << 30), first) << "a seed must replay a run with or without sound";
    float lo = 2, hi = 0;
    for (const vl::NullAudio::Played& p : audio.played()) {
        lo = std::min(lo, p.pitch);
        hi = std::max(hi, p.pitch);
        // 0.8 from Load times 0.5 from Play.
        EXPECT_FLOAT_EQ(p.volume, 0.4f);
    }
    EXPECT_GE(lo, 0.9f);
    EXPECT_LE(hi, 1.1f);
    EXPECT_GT(hi - lo, 0.15f);
}

}  // namespace
