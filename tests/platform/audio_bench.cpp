// How long the sound work takes: loading the game's eight music tracks
// (which must not decode them), starting a play, and one audio callback's
// worth of mixing with the music and three effects going.
//
//   build/tests/platform_audio_bench
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <random>

#include "platform/mixer.h"
#include "platform/platform.h"
#include "platform/sjis.h"
#include "tests/platform/audio_tones.h"
#include "tools/ogg/ogg_encoder.h"

namespace {

constexpr int kRate = 44100;
constexpr int kTracks = 8;

// 40 s of something that codes like music: a slowly moving chord over a
// little noise, so the file is about as large as a real track of that length.
std::vector<unsigned char> FortySecondTrack() {
    std::mt19937 noise(7);
    std::uniform_real_distribution<float> hiss(-0.05f, 0.05f);
    std::vector<float> samples;
    samples.reserve(2 * 40 * kRate);
    for (int i = 0; i < 40 * kRate; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double root = 220.0 * std::pow(2.0, std::floor(t / 2.5) / 12.0);
        double v = 0;
        for (double ratio : {1.0, 1.25, 1.5, 2.0})
            v += 0.15 * std::sin(2 * std::numbers::pi * root * ratio * t);
        samples.push_back(static_cast<float>(v) + hiss(noise));
        samples.push_back(static_cast<float>(-v) + hiss(noise));
    }
    return ogg::EncodeVorbis(samples, 2, kRate, 0.5f, 1);
}

struct Tracks {
    std::string dir;
    std::vector<std::string> sjisPaths;
    std::vector<unsigned char> bytes;

    Tracks() {
        char pattern[] = "/tmp/kelm_audio_bench_XXXXXX";
        dir = mkdtemp(pattern);
        bytes = FortySecondTrack();
        for (int i = 0; i < kTracks; ++i) {
            const std::string utf8 = dir + "/BGM_推理" + std::to_string(i) + ".ogg";
            kelm_test::WriteFile(utf8, bytes);
            std::string sjis;
            platform::Utf8ToSjis(utf8, &sjis);
            sjisPaths.push_back(sjis);
        }
    }
    ~Tracks() { std::filesystem::remove_all(dir); }
};

const Tracks& TheTracks() {
    static Tracks tracks;
    return tracks;
}

void BM_LoadEightFortySecondTracks(benchmark::State& state) {
    const Tracks& tracks = TheTracks();
    int handles[kTracks];
    for (auto _ : state) {
        for (int i = 0; i < kTracks; ++i) {
            handles[i] = platform::LoadSound(tracks.sjisPaths[i].c_str(), 3);
            platform::SetLoopPositionMs(handles[i], 17143);
        }
        state.PauseTiming();
        for (int h : handles) {
            if (h <= 0) state.SkipWithError("a track did not load");
            platform::ReleaseSound(h);
        }
        state.ResumeTiming();
    }
    state.counters["file_kB"] = static_cast<double>(tracks.bytes.size()) / 1024;
}
BENCHMARK(BM_LoadEightFortySecondTracks)->Unit(benchmark::kMillisecond);

// The game thread's share of starting a track: opening its decoder.
void BM_StartAPlay(benchmark::State& state) {
    platform::Mixer mixer;
    const int music = mixer.Load(TheTracks().bytes, 1);
    for (auto _ : state) benchmark::DoNotOptimize(mixer.Play(music, true, true));
}
BENCHMARK(BM_StartAPlay)->Unit(benchmark::kMicrosecond);

// One SDL callback of 1024 frames (23 ms of sound) with the music looping
// and three effects overlapping.
void BM_MixOneCallback(benchmark::State& state) {
    platform::Mixer mixer;
    const int music = mixer.Load(TheTracks().bytes, 1);
    const int effect = mixer.Load(TheTracks().bytes, 3);
    mixer.SetLoopPositionMs(music, 17143);
    mixer.Play(music, true, true);
    for (int i = 0; i < 3; ++i) mixer.Play(effect, true, true);
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        mixer.Mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixOneCallback)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
