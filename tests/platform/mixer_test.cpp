/*
 * Feeds the mixer clips of one constant level and reads the output as plain sums: the level of a
 * frame tells how many voices are heard and at what gain. Nothing plays in real time; time moves
 * on only by the frames asked of Mix, so each test steps through starts, fades and pauses frame by
 * frame.
 */
#include "platform/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using vl::Mixer;

// A mono clip holding `level` for `frames` frames: what is heard is easy to read.
Mixer::ClipRef Dc(float level, std::size_t frames) {
    auto c = std::make_shared<Mixer::Clip>();
    c->channels = 1;
    c->samples.assign(frames, level);
    return c;
}

// Mixes `frames` and returns the left channel.
std::vector<float> MixFor(Mixer& m, int frames) {
    // The output holds two samples per frame, left then right, so the left channel is every even
    // index.
    std::vector<float> out(static_cast<std::size_t>(2 * frames));
    m.Mix(out.data(), frames);
    std::vector<float> left(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) left[static_cast<std::size_t>(i)] = out[static_cast<std::size_t>(2 * i)];
    return left;
}

// The length of a gain glide in frames; mixing twice as many is enough to see it finish.
constexpr int kGlide = static_cast<int>(Mixer::kGlideSeconds * Mixer::kRate);

TEST(MixerTest, ASoundPastItsVoiceCapFadesItsOldestOutInsteadOfCuttingIt) {
    Mixer m;
    m.Start(1, Dc(0.1f, 48000), 0, 1, 1, 2);
    // Puts the first voice 100 frames ahead, so it is clearly the oldest when the cap of 2 is
    // passed.
    MixFor(m, 100);
    m.Start(1, Dc(0.1f, 48000), 0, 1, 1, 2);
    m.Start(1, Dc(0.1f, 48000), 0, 1, 1, 2);
    m.Start(2, Dc(0.1f, 48000), 0, 1, 1, 2);  // another sound keeps its own
    // The voice fading out no longer counts against the cap, though it is still heard.
    EXPECT_EQ(m.voicesOf(1), 2);
    std::vector<float> out = MixFor(m, 2 * kGlide);
    // Four voices at first, the oldest gliding down: no step bigger than
    // the glide's.
    EXPECT_NEAR(out.front(), 0.4f, 0.001f);
    // One voice of 0.1 fading evenly drops 0.1 / kGlide per frame; half as much again is allowed,
    // while a cut would be a step of 0.1.
    for (std::size_t i = 1; i < out.size(); ++i) ASSERT_LT(std::abs(out[i] - out[i - 1]), 0.1f / kGlide * 1.5f);
    EXPECT_NEAR(out.back(), 0.3f, 0.001f);
    EXPECT_EQ(m.voiceCount(), 3);
}

TEST(MixerTest, PitchChangesHowLongAVoiceLasts) {
    struct Case {
        float pitch;
        int lasts;
    };
    for (Case c : {Case{1, 1000}, Case{2, 500}, Case{0.5f, 2000}}) {
        Mixer m;
        m.Start(1, Dc(0.25f, 1000), 0, 1, c.pitch, 4);
        std::vector<float> out = MixFor(m, 3000);
        // The level is above zero for as long as the clip lasts, so counting such frames gives its
        // length: 1000 frames at pitch 2 last 500.
        const auto heard = std::count_if(out.begin(), out.end(), [](float x) { return x > 0; });
        EXPECT_NEAR(static_cast<double>(heard), c.lasts, 1) << "pitch " << c.pitch;
        EXPECT_TRUE(m.idle());
    }
}

TEST(MixerTest, MusicLoopsWithoutAGapAndCrossFadesToTheNextTrack) {
    Mixer m;
    m.SetMusic(Dc(0.2f, 1000), 1, 1, 0);
    std::vector<float> out = MixFor(m, 3500);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float x) { return std::abs(x - 0.2f) < 1e-6f; }))
        << "every frame of three and a half loops is heard";

    const float fade = 0.01f;  // 480 frames
    m.SetMusic(Dc(0.5f, 1000), 1, 1, fade);
    out = MixFor(m, 960);
    EXPECT_NEAR(out[0], 0.2f, 0.01f);
    // 0.2 * 0.5 + 0.5 * 0.5 = 0.35.
    EXPECT_NEAR(out[240], 0.35f, 0.01f) << "halfway: half of each";
    EXPECT_NEAR(out[600], 0.5f, 1e-5f);
    for (std::size_t i = 1; i < out.size(); ++i) ASSERT_LT(std::abs(out[i] - out[i - 1]), 0.01f);

    m.SetMusic(nullptr, 1, 1, fade);
    // 500 frames outlast the fade of 480, after which no track is left.
    MixFor(m, 500);
    EXPECT_TRUE(m.idle());
}

TEST(MixerTest, AMutedGroupGlidesToSilenceWhileItsVoicesRunOn) {
    Mixer m;
    m.Start(1, Dc(0.3f, 10000), 0, 1, 1, 4);
    m.SetMusic(Dc(0.1f, 100), 1, 1, 0);
    m.SetGroupGain(0, 0);
    std::vector<float> out = MixFor(m, 2 * kGlide);
    // The gain was set before the first mix, yet the start is still 0.3 + 0.1: a new gain is
    // glided to, not jumped to.
    EXPECT_NEAR(out.front(), 0.4f, 0.01f);
    for (std::size_t i = 1; i < out.size(); ++i) ASSERT_LE(out[i], out[i - 1] + 1e-6f);
    EXPECT_NEAR(MixFor(m, 10).front(), 0.1f, 1e-5f) << "only the music group is left";
    MixFor(m, 10000);
    EXPECT_EQ(m.voiceCount(), 0) << "the muted voice ran out its length";
}

TEST(MixerTest, APileUpIsClampedAndAPauseHoldsEverythingButTheFrameCount) {
    Mixer m;
    // Each voice has its own key, so the cap of 1 removes none; the sum is 8 * 0.5 = 4 before
    // clamping.
    for (int k = 0; k < 8; ++k) m.Start(k, Dc(0.5f, 1000), 0, 1, 1, 1);
    std::vector<float> out = MixFor(m, 100);
    EXPECT_FLOAT_EQ(*std::max_element(out.begin(), out.end()), 1.0f);

    m.SetPaused(true);
    out = MixFor(m, 5000);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float x) { return x == 0; }));
    EXPECT_EQ(m.framesMixed(), 5100);
    m.SetPaused(false);
    out = MixFor(m, 1000);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    // 100 of the 1000 frames were played before the pause, so 900 remain and index 899 is the
    // last.
    EXPECT_FLOAT_EQ(out[899], 1.0f) << "the voices resumed where they were held";
    EXPECT_FLOAT_EQ(out[900], 0.0f);
}

TEST(MixerTest, TellsTheFrameAVoiceStartsOn) {
    Mixer m;
    std::vector<std::pair<int, std::int64_t>> starts;
    m.SetOnVoiceStart([&](int key, std::int64_t frame) { starts.emplace_back(key, frame); });
    MixFor(m, 300);
    m.Start(7, Dc(0.5f, 10), 0, 1, 1, 1);
    std::vector<float> out = MixFor(m, 10);
    // 300 frames, numbered 0 to 299, were mixed before the start.
    EXPECT_EQ(starts, (std::vector<std::pair<int, std::int64_t>>{{7, 300}}));
    EXPECT_FLOAT_EQ(out[0], 0.5f) << "its first sample is the first of the next block";
}

}  // namespace
