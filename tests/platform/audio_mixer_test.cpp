// The mixer on its own, sample by sample: loops, ends, overlapping plays,
// stop and release, bad handles and the two output formats.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "platform/mixer.h"
#include "tests/platform/audio_tones.h"

using kelm_test::EncodeTones;
using kelm_test::ToneSound;
using kelm_test::TwoTones;
using platform::Mixer;
using platform::PlayResult;

namespace {

constexpr int kRate = 44100;

std::vector<float> Render(Mixer& mixer, int frames) {
    std::vector<float> out(2 * frames);
    mixer.Mix(out.data(), frames);
    return out;
}

// Frequency of the left channel over [from, from + count) frames, from the
// zero crossings: a sine crosses zero twice per cycle.
double ZeroCrossingHz(const std::vector<float>& out, int from, int count) {
    int crossings = 0;
    for (int i = from + 1; i < from + count; ++i)
        if ((out[2 * i - 2] < 0) != (out[2 * i] < 0)) ++crossings;
    return crossings / 2.0 / (static_cast<double>(count) / kRate);
}

// The largest sample-to-sample step of the left channel in [from, to).
float MaxStep(const std::vector<float>& out, int from, int to) {
    float step = 0;
    for (int i = from + 1; i < to; ++i) step = std::max(step, std::fabs(out[2 * i] - out[2 * i - 2]));
    return step;
}

// The largest difference between frames [a, a + count) and [b, b + count).
float MaxDifference(const std::vector<float>& out, int a, int b, int count) {
    float d = 0;
    for (int i = 0; i < 2 * count; ++i) d = std::max(d, std::fabs(out[2 * a + i] - out[2 * b + i]));
    return d;
}

bool AllSilent(const std::vector<float>& out) {
    return std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; });
}

// ---- Loops --------------------------------------------------------------

struct Format {
    int rate, channels;
};
const Format kFormats[] = {{44100, 2}, {22050, 1}, {48000, 2}};

// The sound lasts 1 s, so at 44100 Hz out the first pass fills frames
// [0, 44100) and the 500 ms point is frame 22050, whatever the sound's rate.
TEST(MixerLoop, LoopPositionContinuesWithTheSecondToneSampleExactly) {
    for (Format f : kFormats) {
        SCOPED_TRACE(testing::Message() << f.rate << " Hz, " << f.channels << " channel(s)");
        Mixer mixer;
        const int sound = mixer.Load(EncodeTones(TwoTones(f.rate, f.channels)), 1);
        ASSERT_GT(sound, 0);
        mixer.SetLoopPositionMs(sound, 500);
        ASSERT_EQ(mixer.Play(sound, true, true), PlayResult::Started);
        const auto out = Render(mixer, 3 * kRate);

        EXPECT_NEAR(ZeroCrossingHz(out, 22050 + 2000, 8820), 1320, 30) << "second tone, first pass";
        EXPECT_NEAR(ZeroCrossingHz(out, 44100 + 2000, 8820), 1320, 30) << "after the end: not the first tone";
        // Every later pass repeats the first pass from 500 ms on, to the sample:
        // a join that is off by one sample or leaves a gap fails here.
        EXPECT_LT(MaxDifference(out, 44100, 22050, 4410), 1e-4f) << "second pass";
        EXPECT_LT(MaxDifference(out, 66150, 22050, 4410), 1e-4f) << "third pass";
        // No click: the join steps no further than the tone does elsewhere. The
        // tone crosses zero at the join, where it is steepest: one sample too
        // many or too few there doubles the step. The tolerance is for the
        // codec's own ripple near the end of the stream.
        const float elsewhere = MaxStep(out, 22050 + 1000, 44100 - 1000);
        EXPECT_LE(MaxStep(out, 44100 - 64, 44100 + 64), elsewhere * 1.5f);
        EXPECT_LE(MaxStep(out, 66150 - 64, 66150 + 64), elsewhere * 1.5f);
        EXPECT_TRUE(mixer.IsPlaying(sound));

        // Mono goes to both sides alike; the test's second channel is the first
        // inverted, so a stereo mix must keep them apart.
        int sameSides = 0;
        for (int i = 0; i < kRate; ++i) sameSides += out[2 * i] == out[2 * i + 1];
        if (f.channels == 1) {
            EXPECT_EQ(sameSides, kRate);
        }
        double leftTimesRight = 0;
        for (int i = 0; i < kRate; ++i) leftTimesRight += out[2 * i] * out[2 * i + 1];
        if (f.channels == 2) {
            EXPECT_LT(leftTimesRight, 0);
        }
    }
}

// Without a usable loop position a looping play repeats the whole sound.
TEST(MixerLoop, WithoutLoopPositionRestartsWithTheFirstTone) {
    const int kNone = -2;
    for (int ms : {kNone, -1, 0, 1000, 5000}) {
        SCOPED_TRACE(testing::Message() << "loop position " << ms << " ms");
        Mixer mixer;
        const int sound = mixer.Load(EncodeTones(TwoTones()), 1);
        if (ms != kNone) mixer.SetLoopPositionMs(sound, ms);
        mixer.Play(sound, true, true);
        const auto out = Render(mixer, 2 * kRate + 4410);

        EXPECT_NEAR(ZeroCrossingHz(out, 44100 + 2000, 8820), 440, 30);
        EXPECT_LT(MaxDifference(out, 44100, 0, 4410), 1e-4f);
        EXPECT_LT(MaxDifference(out, 88200, 0, 4410), 1e-4f);
    }
}

// ---- Once ---------------------------------------------------------------

TEST(MixerOnce, EndsAfterItsLastSampleAndFallsSilent) {
    for (Format f : kFormats) {
        SCOPED_TRACE(testing::Message() << f.rate << " Hz, " << f.channels << " channel(s)");
        Mixer mixer;
        const int sound = mixer.Load(EncodeTones(TwoTones(f.rate, f.channels)), 1);
        mixer.Play(sound, false, true);
        const auto first = Render(mixer, kRate - 1);
        EXPECT_TRUE(mixer.IsPlaying(sound));
        EXPECT_NEAR(ZeroCrossingHz(first, 30000, 8820), 1320, 30);
        Render(mixer, 1);
        EXPECT_FALSE(mixer.IsPlaying(sound)) << "one second at 44100 Hz is 44100 frames";
        EXPECT_TRUE(AllSilent(Render(mixer, 4410)));
    }
}

// ---- Overlapping plays --------------------------------------------------

// Plays start 1000 frames apart; with b buffers the last b plays are heard,
// each from its own start, and each new play beyond b restarts the oldest.
TEST(MixerOverlap, PlaysAddUpAndOneTooManyRestartsTheOldest) {
    ToneSound quiet = TwoTones();
    quiet.amplitude = 0.2;  // four at once stay below full scale
    const auto bytes = EncodeTones(quiet);

    Mixer single;
    const int one = single.Load(bytes, 1);
    single.Play(one, false, true);
    const auto ref = Render(single, kRate);

    const int kGap = 1000, kPlays = 5;
    for (int buffers : {1, 2, 3, 5}) {
        SCOPED_TRACE(testing::Message() << buffers << " buffer(s)");
        const int heard = std::min(buffers, Mixer::kMaxBuffers);
        Mixer mixer;
        const int sound = mixer.Load(bytes, buffers);
        std::vector<float> out;
        for (int k = 0; k < kPlays; ++k) {
            ASSERT_EQ(mixer.Play(sound, false, true), PlayResult::Started);
            const auto part = Render(mixer, kGap);
            out.insert(out.end(), part.begin(), part.end());
        }
        float worst = 0;
        for (int t = 0; t < kPlays * kGap; ++t) {
            const int latest = t / kGap;
            float expected[2] = {0, 0};
            for (int k = std::max(0, latest - heard + 1); k <= latest; ++k)
                for (int c = 0; c < 2; ++c) expected[c] += ref[2 * (t - k * kGap) + c];
            for (int c = 0; c < 2; ++c) worst = std::max(worst, std::fabs(out[2 * t + c] - expected[c]));
        }
        EXPECT_LT(worst, 1e-5f);
    }
}

// ---- Stop, release, resume ----------------------------------------------

TEST(MixerStop, StopSilencesOneSoundAndReleaseFreesItsHandle) {
    const auto bytes = EncodeTones(TwoTones());
    Mixer mixer;
    const int a = mixer.Load(bytes, 3);
    const int b = mixer.Load(bytes, 3);
    mixer.Play(a, true, true);
    mixer.Play(a, true, true);
    mixer.Play(b, true, true);
    Render(mixer, 1000);

    mixer.Stop(a);
    EXPECT_FALSE(mixer.IsPlaying(a)) << "every play of it stops";
    EXPECT_TRUE(mixer.IsPlaying(b));
    EXPECT_FALSE(AllSilent(Render(mixer, 1000)));

    mixer.Release(b);
    EXPECT_FALSE(mixer.IsPlaying(b));
    EXPECT_TRUE(AllSilent(Render(mixer, 1000)));
    EXPECT_EQ(mixer.Play(b, true, true), PlayResult::NoSuchSound);
    EXPECT_EQ(mixer.Play(a, false, true), PlayResult::Started) << "a stopped sound plays again";
    EXPECT_TRUE(mixer.IsPlaying(a));

    mixer.ReleaseAll();
    EXPECT_FALSE(mixer.IsPlaying(a));
    EXPECT_TRUE(AllSilent(Render(mixer, 1000)));
}

TEST(MixerStop, PlayNotFromStartResumesWhereStopLeftOff) {
    const auto bytes = EncodeTones(TwoTones());
    Mixer reference;
    reference.Play(reference.Load(bytes, 1), false, true);
    const auto ref = Render(reference, kRate);

    Mixer mixer;
    const int sound = mixer.Load(bytes, 1);
    mixer.Play(sound, false, true);
    Render(mixer, 13230);
    mixer.Stop(sound);
    ASSERT_EQ(mixer.Play(sound, false, false), PlayResult::Started);
    EXPECT_EQ(mixer.Play(sound, false, false), PlayResult::AlreadyPlaying);
    const auto resumed = Render(mixer, 4410);
    float worst = 0;
    for (int i = 0; i < 2 * 4410; ++i) worst = std::max(worst, std::fabs(resumed[i] - ref[2 * 13230 + i]));
    EXPECT_LT(worst, 1e-4f);
}

// ---- Bad handles and bad bytes ------------------------------------------

TEST(MixerHandles, OperationsOnHandlesThatNameNothingDoNothing) {
    Mixer mixer;
    const int playing = mixer.Load(EncodeTones(TwoTones()), 1);
    const int released = mixer.Load(EncodeTones(TwoTones()), 1);
    mixer.Release(released);
    mixer.Play(playing, true, true);
    for (int h : {-1, 0, released, released + 1, 1000}) {
        SCOPED_TRACE(testing::Message() << "handle " << h);
        mixer.SetLoopPositionMs(h, 500);
        EXPECT_EQ(mixer.Play(h, true, true), PlayResult::NoSuchSound);
        mixer.Stop(h);
        mixer.Release(h);
        EXPECT_FALSE(mixer.IsPlaying(h));
        EXPECT_TRUE(mixer.IsPlaying(playing));
    }
}

size_t LastPageStart(const std::vector<unsigned char>& bytes) {
    const std::string text(bytes.begin(), bytes.end());
    return text.rfind("OggS");
}

TEST(MixerLoad, BadBytesGiveMinusOneAndSayWhatIsWrong) {
    using platform::SoundProblem;
    const auto good = EncodeTones(TwoTones());
    // Long enough that its sound spans many pages, so it can be cut between
    // them as well as inside one.
    ToneSound fourSeconds;
    fourSeconds.tones = {{440.0, 4.0}};
    const auto longer = EncodeTones(fourSeconds);
    const std::string text = "not a sound at all, just text\n";
    auto flipped = [&](size_t at) {
        auto bytes = good;
        bytes.at(at) ^= 0xFF;
        return bytes;
    };
    // The first page is 58 bytes: its header, one segment, and the 30-byte
    // identification packet, whose "vorbis" begins at byte 29.
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        bool loads;
        SoundProblem problem;
    };
    const std::vector<Case> cases = {
        {"whole", good, true, SoundProblem::None},
        {"empty", {}, false, SoundProblem::Empty},
        {"text", {text.begin(), text.end()}, false, SoundProblem::NotOgg},
        {"three bytes", {'O', 'g', 'g'}, false, SoundProblem::NotOgg},
        {"not Vorbis inside", flipped(30), false, SoundProblem::NotVorbis},
        {"cut inside the headers", {good.begin(), good.begin() + 60}, false, SoundProblem::Damaged},
        {"cut in the first sound page", {good.begin(), good.end() - 100}, false, SoundProblem::NoAudio},
        {"cut in the sound", {longer.begin(), longer.end() - 100}, true, SoundProblem::CutShort},
        {"cut in half", {longer.begin(), longer.begin() + longer.size() / 2}, false, SoundProblem::NoAudio},
        {"last page missing, every other whole", {longer.begin(), longer.begin() + LastPageStart(longer)},
         true, SoundProblem::CutShort},
        {"long and whole", longer, true, SoundProblem::None},
    };
    Mixer mixer;
    for (const auto& c : cases) {
        SoundProblem problem = SoundProblem::Damaged;
        const int sound = mixer.Load(c.bytes, 1, &problem);
        EXPECT_EQ(sound > 0, c.loads) << c.what;
        EXPECT_EQ(problem, c.problem) << c.what << ": " << platform::DescribeSoundProblem(problem);
    }
    EXPECT_EQ(mixer.Load({text.begin(), text.end()}, 1), -1) << "the problem is optional";
}

// ---- Output formats and threads -----------------------------------------

TEST(MixerOutput, SixteenBitOutputIsTheFloatMixClampedAndScaled) {
    ToneSound loud = TwoTones();
    loud.amplitude = 0.9;  // three plays together go past full scale
    const auto bytes = EncodeTones(loud);
    Mixer a, b;
    const int sa = a.Load(bytes, 3), sb = b.Load(bytes, 3);
    std::vector<float> f(2 * 3000);
    std::vector<int16_t> s(2 * 3000);
    for (int k = 0; k < 3; ++k) {
        a.Play(sa, false, true);
        b.Play(sb, false, true);
        a.Mix(f.data() + 2 * 1000 * k, 1000);
        b.Mix(s.data() + 2 * 1000 * k, 1000);
    }
    int clamped = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        ASSERT_EQ(s[i], std::lround(f[i] * 32767.0f)) << "sample " << i;
        if (std::fabs(f[i]) == 1.0f) ++clamped;
    }
    EXPECT_GT(clamped, 0) << "the fixture should reach full scale";
}

// The audio thread mixes while the game thread starts and stops plays; at
// the end, with everything stopped, the mix must fall silent.
TEST(MixerThreads, MixingOnAnotherThreadWhilePlaysStartAndStop) {
    const auto bytes = EncodeTones(TwoTones());
    Mixer mixer;
    const int music = mixer.Load(bytes, 1);
    int effect = mixer.Load(bytes, 3);
    std::atomic<bool> stop{false};
    std::thread audio([&] {
        std::vector<float> out(2 * 512);
        while (!stop) mixer.Mix(out.data(), 512);
    });
    for (int i = 0; i < 300; ++i) {
        mixer.Play(effect, false, true);
        if (i % 3 == 0) mixer.Play(music, true, true);
        if (i % 7 == 0) mixer.Stop(music);
        if (i % 50 == 49) {
            mixer.Release(effect);
            effect = mixer.Load(bytes, 3);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    mixer.Stop(music);
    mixer.Release(effect);
    stop = true;
    audio.join();
    EXPECT_FALSE(mixer.IsPlaying(music));
    EXPECT_FALSE(mixer.IsPlaying(effect));
    EXPECT_TRUE(AllSilent(Render(mixer, 512)));
}

}  // namespace
