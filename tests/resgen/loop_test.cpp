// The soundtrack's loops: the game plays a track to its end and goes on from
// the loop position, and what it plays there must be what an uninterrupted
// performance would have played, so the join cannot click. Also the Ogg
// encoder, and the join detector the game-data test relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/resgen/media_reader.h"
#include "tools/ogg/ogg_encoder.h"
#include "tools/resgen/tracks.h"

namespace {

using namespace resgen;

struct Entry {
    Track (*compose)();
};

const Entry kTracks[] = {{ArrivalTheme}, {AccusationTheme}, {InvestigationTheme}, {DeductionTheme},
                         {EndingTheme},  {LightTalk},       {UneasyTalk},         {EveningChime}};

float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

TEST(TrackLoop, AfterTheJumpEveryTrackPlaysOnAsAnUnbrokenPerformanceWould) {
    for (const Entry& e : kTracks) {
        const Track track = e.compose();
        SCOPED_TRACE(track.file);
        std::vector<float> performance;
        Layout l;
        std::string error;
        // Three bodies: the file is cut from the second, the third is what
        // would follow it.
        ASSERT_TRUE(RenderPerformance(track, 3, &performance, &l, &error)) << error;
        const std::vector<float> file = CutLoopFile(performance, l);

        const int expectedLoop = track.loopMs > 0 ? static_cast<int>(static_cast<long long>(track.loopMs) * 44100 / 1000) : 0;
        EXPECT_EQ(expectedLoop, l.loopSample);
        ASSERT_EQ(static_cast<size_t>(l.loopSample + l.bodySamples), file.size());
        EXPECT_GE(file.size(), 20u * 44100);
        EXPECT_LE(file.size(), 60u * 44100);

        const float tolerance = 1e-4f * Peak(file);
        const int third = l.preRoll + l.loopSample + 2 * l.bodySamples;
        float worst = 0;
        for (int k = 0; k < 2 * 44100; ++k)
            worst = std::max(worst, std::abs(file[l.loopSample + k] - performance[third + k]));
        EXPECT_LE(worst, tolerance) << "after the jump to the loop position";
        for (int k = 1; k <= 2 * 44100; ++k)
            worst = std::max(worst, std::abs(file[file.size() - k] - performance[third - k]));
        EXPECT_LE(worst, tolerance) << "before the jump";

        if (l.loopSample > 0) {
            // The first time through, the intro runs into the loop position
            // without a step larger than the music's own.
            const int p = l.loopSample;
            double largest = 1e-9;
            for (int i = p - 2048; i < p + 2048; ++i)
                if (i != p - 1) largest = std::max<double>(largest, std::abs(file[i + 1] - file[i]));
            EXPECT_LE(std::abs(file[p] - file[p - 1]), 1.5 * largest) << "intro into the loop position";
        }

        if (track.joinsStart) {
            // Looped whole, the end must also lead into the very start: the
            // file begins where a body played before the intro ends.
            float startWorst = 0;
            for (int k = 1; k <= 2 * 44100; ++k)
                startWorst = std::max(startWorst, std::abs(file[file.size() - k] - performance[l.preRoll - k]));
            EXPECT_LE(startWorst, tolerance) << "end of the file against the body before the start";
        }
    }
}

TEST(TrackLoop, TheSameTrackRendersToTheSameSamples) {
    std::vector<float> a, b;
    Layout la, lb;
    std::string error;
    ASSERT_TRUE(RenderTrack(UneasyTalk(), &a, &la, &error)) << error;
    ASSERT_TRUE(RenderTrack(UneasyTalk(), &b, &lb, &error)) << error;
    EXPECT_TRUE(a == b);
}

TEST(TrackLoop, AnIntroThatMissesTheLoopPositionIsRefused) {
    Track track = UneasyTalk();
    track.loopMs = 900;  // the pickup is one beat, 750 ms
    std::vector<float> pcm;
    Layout l;
    std::string error;
    EXPECT_FALSE(RenderTrack(track, &pcm, &l, &error));
    EXPECT_NE(std::string::npos, error.find("not the loop position's 900 ms")) << error;
}

TEST(JoinStepRatio, TellsASeamlessLoopFromAClick) {
    // 441 Hz at 44.1 kHz: exactly 100 samples a cycle.
    std::vector<float> whole(44100), cut(44100 + 37);
    for (size_t i = 0; i < whole.size(); ++i) whole[i] = 0.5f * std::sin(2 * 3.14159265 * 441 * i / 44100.0);
    for (size_t i = 0; i < cut.size(); ++i) cut[i] = 0.5f * std::sin(2 * 3.14159265 * 441 * i / 44100.0);
    EXPECT_LT(resgen_test::JoinStepRatio(whole, 0, 2048), 1.05);
    EXPECT_GT(resgen_test::JoinStepRatio(cut, 0, 2048), 5.0);
}

TEST(EncodeOggVorbis, DecodesToTheSameLengthWithTheGivenSerialAndSameBytesEachTime) {
    std::vector<float> tone(44100 + 123);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.4f * std::sin(2 * 3.14159265 * 440 * i / 44100.0);
    const std::vector<uint8_t> a = ogg::EncodeVorbis(tone, 1, 44100, 0.3f, 77);
    const std::vector<uint8_t> b = ogg::EncodeVorbis(tone, 1, 44100, 0.3f, 77);
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == b);

    resgen_test::Sound s;
    ASSERT_TRUE(resgen_test::DecodeOgg(a, &s));
    EXPECT_EQ(44100, s.rate);
    EXPECT_EQ(1, s.channels);
    EXPECT_EQ(77, s.serial);
    ASSERT_EQ(tone.size(), s.samples.size());
    double error = 0, power = 0;
    for (size_t i = 0; i < tone.size(); ++i) {
        error += (s.samples[i] - tone[i]) * (s.samples[i] - tone[i]);
        power += tone[i] * tone[i];
    }
    EXPECT_LT(error / power, 0.01) << "the decoded tone strays from the one encoded";
}

}  // namespace
