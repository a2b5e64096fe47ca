// The window build's sound, heard through SDL's "disk" audio driver: the
// game runs a few seconds of a fight in a real window and the device's
// output lands in a file. The game writes the output frame of every sound
// it starts (VORLUNE_AUDIO_TRACE); the recording must have each blow
// begin there, and be silent with every switch off.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_vorlune.h"
#include "support/temp_dir.h"

namespace {

constexpr int kRate = 48000;
constexpr int k50ms = kRate / 20;

struct Recording {
    std::vector<float> left;  // the device's stream is stereo float; the sounds are mono
    struct Start {
        long frame;
        std::string name;
    };
    std::vector<Start> starts;
    std::string log;
    int status = -1;

    // Root mean square of [from, to) frames.
    double Rms(long from, long to) const {
        from = std::max(0L, from);
        to = std::min<long>(to, static_cast<long>(left.size()));
        if (to <= from) return 0;
        double s = 0;
        for (long i = from; i < to; ++i) s += double(left[i]) * left[i];
        return std::sqrt(s / double(to - from));
    }
    float Peak() const {
        float p = 0;
        for (float x : left) p = std::max(p, std::abs(x));
        return p;
    }
};

class DiskAudioTest : public ::testing::Test {
  protected:
    TempDir dir;

    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    }

    // A fight of a new run with these switches, `seconds` of window time.
    Recording Record(const std::string& settings, double seconds) {
        const std::string save = dir / "save", raw = dir / "out.raw", trace = dir / "trace.txt";
        std::filesystem::create_directories(save);
        std::ofstream(save + "/settings.json") << settings;
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
        setenv("VORLUNE_AUDIO_TRACE", trace.c_str(), 1);
        runvorlune::Result r = runvorlune::Run(
            dir, {"--window", "--new-run", "1", "--seed", "3", "--save-dir", save, "--run-for",
                  std::to_string(seconds)});
        Recording rec;
        rec.status = r.status;
        rec.log = runvorlune::Slurp(save + "/vorlune.log");
        std::string bytes = runvorlune::Slurp(raw);
        const std::size_t frames = bytes.size() / (2 * sizeof(float));
        rec.left.resize(frames);
        for (std::size_t i = 0; i < frames; ++i) std::memcpy(&rec.left[i], bytes.data() + 8 * i, 4);
        std::istringstream lines(runvorlune::Slurp(trace));
        Recording::Start s;
        while (lines >> s.frame >> s.name) rec.starts.push_back(s);
        return rec;
    }
};

TEST_F(DiskAudioTest, EachBlowIsHeardWhereItStartsAndNothingWithEverySwitchOff) {
    // Music off, so that what is heard is the fight's own sounds.
    // Twelve seconds of window time: a busy machine (the sanitizers, a
    // parallel suite) draws fewer frames, and the game's clock takes at
    // most a tenth of a second a frame, so a fight may move at a fraction of
    // its pace; a few blows still land in that time.
    // On a machine busy with a whole parallel suite the window may reach
    // the fight's first blows late (the sounds decode on their own thread
    // after the first frame): the recording is made again, longer, until the
    // game has started a few sounds; a game that never sounds still fails.
    Recording rec;
    for (double seconds = 12; seconds <= 48; seconds *= 2) {
        rec = Record(R"({"sound": true, "music": false})", seconds);
        if (rec.status != 0 || rec.starts.size() >= 4) break;
    }
    ASSERT_EQ(rec.status, 0) << rec.log;
    ASSERT_NE(rec.log.find("device open"), std::string::npos) << rec.log;
    const std::set<std::string> blows = {"blow", "critical", "hero_hurt", "dodge", "rebound"};
    int checked = 0;
    long previous = -kRate;
    for (const Recording::Start& s : rec.starts) {
        const long quiet = s.frame - previous;
        previous = s.frame;
        if (!blows.count(s.name) || s.frame + k50ms > static_cast<long>(rec.left.size())) continue;
        SCOPED_TRACE(s.name + " at frame " + std::to_string(s.frame));
        const double after = rec.Rms(s.frame, s.frame + k50ms);
        EXPECT_GT(after, 0.02) << "heard within 50 ms";
        // After a quiet spell the blow is the edge: the 50 ms before are
        // far quieter (a tail of the sound before may still ring).
        if (quiet > kRate / 3) {
            EXPECT_LT(rec.Rms(s.frame - k50ms, s.frame), after / 4);
        }
        ++checked;
    }
    EXPECT_GE(checked, 3) << "a few blows in the fight's first seconds";
    ASSERT_FALSE(rec.starts.empty());
    EXPECT_EQ(rec.Rms(0, rec.starts.front().frame), 0) << "nothing before the first sound";
    EXPECT_LT(rec.Peak(), 1.0f) << "no clipping";

    Recording off = Record(R"({"sound": false, "music": false, "vibration": false})", 3);
    ASSERT_EQ(off.status, 0) << off.log;
    ASSERT_GT(off.left.size(), static_cast<std::size_t>(kRate)) << "the device ran";
    EXPECT_TRUE(off.starts.empty());
    EXPECT_EQ(off.Peak(), 0.0f);
}

}  // namespace
