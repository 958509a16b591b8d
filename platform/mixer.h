// The sound mixer: Ogg Vorbis sounds kept compressed in memory, decoded only
// while they play, mixed to 44100 Hz interleaved stereo. It knows nothing of
// SDL or files, so it can be driven by the SDL audio callback, by the
// headless frame clock, or by a test sample by sample.
//
// Threads: Load, SetLoopPositionMs, Play, Stop, IsPlaying, Release and
// ReleaseAll belong to one thread (the game's); Mix may run on another (the
// audio device's), but never on two threads at once. The two meet only in
// short critical sections that swap pointers: decoding happens in Mix outside
// the lock, and opening a decoder happens in Play outside it.
//
// Handles are positive and never reused; -1, 0 and released handles name
// nothing, and every operation on them does nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

struct MixerPlay;
struct MixerSoundData;

enum class PlayResult { Started, AlreadyPlaying, NoSuchSound };

// What is wrong with the bytes given to Load. CutShort still loads: the
// sound plays up to where its file ends.
enum class SoundProblem { None, Empty, NotOgg, NotVorbis, Damaged, NoAudio, CutShort };

// Words for a message, e.g. "not an Ogg file"; "" for None.
const char* DescribeSoundProblem(SoundProblem problem);

class Mixer {
public:
    static constexpr int kMaxBuffers = 3;

    explicit Mixer(int outputRate = 44100);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Takes the bytes of an Ogg Vorbis file; only its headers are read now.
    // `buffers` is how many plays may overlap, clamped to 1..3. Handle, or -1
    // when the bytes are not a Vorbis stream. `problem`, when given, says
    // what is wrong with them (None for a whole, sound file).
    int Load(std::vector<unsigned char> bytes, int buffers, SoundProblem* problem = nullptr);

    // Where a looping play goes on each time it reaches the end; a negative
    // value removes it (the whole sound repeats). Plays started from now on
    // use it. A position at or past the end counts as none.
    void SetLoopPositionMs(int sound, int ms);

    // Starts a play in a free buffer, or restarts the oldest play when all
    // are busy. With fromStart false the play resumes where the last Stop
    // left the sound, and nothing happens while the sound is already playing.
    PlayResult Play(int sound, bool loop, bool fromStart);
    void Stop(int sound);
    bool IsPlaying(int sound) const;
    // Stops its plays and frees its bytes; the handle names nothing after.
    void Release(int sound);
    void ReleaseAll();

    // Fills `frames` interleaved stereo frames (left, right) with the sum of
    // every play, clamped to full scale, and moves every play on.
    void Mix(float* out, int frames);
    void Mix(int16_t* out, int frames);

    int OutputRate() const { return outputRate_; }

private:
    struct Sound {
        std::shared_ptr<const MixerSoundData> data;  // null once released
        int buffers = 1;
        int64_t loopFrame = -1;    // in the sound's own samples
        int64_t resumeFrame = 0;   // where the last Stop left it
        std::shared_ptr<MixerPlay> plays[kMaxBuffers];
    };

    Sound* Find(int sound);
    const Sound* Find(int sound) const;
    // Moves plays the game thread no longer refers to out of the lock's
    // reach; frees those the audio thread is done with. Under the lock.
    void Retire(std::shared_ptr<MixerPlay>& play);
    void CollectRetired(std::vector<std::shared_ptr<MixerPlay>>* freeOutside);

    int outputRate_;
    mutable std::mutex mutex_;
    std::vector<Sound> sounds_;  // handle h is sounds_[h - 1]
    uint64_t playCounter_ = 0;   // start order, to find the oldest play
    // Plays taken out of their buffer that Mix may still be rendering: kept
    // here so that the memory is freed on the game thread, not the audio one.
    std::vector<std::shared_ptr<MixerPlay>> retired_;
    // Audio thread only: the plays of the current Mix call, and the scratch
    // buffer of the 16-bit output. Reserved up front so Mix rarely allocates.
    std::vector<std::shared_ptr<MixerPlay>> mixing_;
    std::vector<float> scratch_;
};

}  // namespace platform
