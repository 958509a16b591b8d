#include "platform/mixer.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace platform {

// ---- The compressed bytes and reading them from memory ----------------------

struct MixerSoundData {
    std::vector<unsigned char> bytes;
    int rate = 0;
    int64_t totalFrames = 0;
};

namespace {

struct MemoryReader {
    const MixerSoundData* data;
    size_t pos = 0;
};

size_t ReadMemory(void* dst, size_t size, size_t count, void* source) {
    auto* r = static_cast<MemoryReader*>(source);
    const size_t left = r->data->bytes.size() - r->pos;
    const size_t bytes = std::min(size * count, left);
    if (bytes == 0) return 0;  // an empty sound has no data pointer to copy from
    std::memcpy(dst, r->data->bytes.data() + r->pos, bytes);
    r->pos += bytes;
    return size ? bytes / size : 0;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* r = static_cast<MemoryReader*>(source);
    const int64_t size = static_cast<int64_t>(r->data->bytes.size());
    int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<int64_t>(r->pos);
    if (whence == SEEK_END) base = size;
    const int64_t to = base + offset;
    if (to < 0 || to > size) return -1;
    r->pos = static_cast<size_t>(to);
    return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->pos); }

// No close: the bytes belong to the sound, not to the decoder.
const ov_callbacks kMemoryCallbacks = {ReadMemory, SeekMemory, nullptr, TellMemory};

// Which decoded channels make up left and right, in Vorbis channel order; a
// centre channel goes to both sides at -3 dB, rear channels and LFE are left
// out. Index is the channel count.
struct StereoMap {
    int left, right, centre;
};
constexpr StereoMap kStereoMaps[] = {
    {0, 0, -1},  // (no channels)
    {0, 0, -1},  // mono
    {0, 1, -1},  // L R
    {0, 2, 1},   // L C R
    {0, 1, -1},  // FL FR RL RR
    {0, 2, 1},   // FL C FR RL RR
    {0, 2, 1},   // FL C FR RL RR LFE
    {0, 2, 1},   // FL C FR SL SR RC LFE
    {0, 2, 1},   // FL C FR SL SR RL RR LFE
};
constexpr float kCentreGain = 0.70710678f;

}  // namespace

// ---- One play: a decoder and its resampler ----------------------------------

// Source frames come out of the decoder one by one; at the end of the stream a
// looping play seeks to its loop sample, so the resampler sees one unbroken
// stream and the join is as exact as any other pair of neighbouring samples.
// The output frame lies between source frames s0 and s1 at phase/outRate.
struct MixerPlay {
    std::shared_ptr<const MixerSoundData> data;
    MemoryReader reader{nullptr};
    OggVorbis_File vf{};
    bool open = false;
    bool loop = false;
    int64_t loopFrame = 0;
    uint64_t order = 0;

    float** pcm = nullptr;
    long avail = 0, next = 0;
    int channels = 1;
    int64_t nextPos = 0;          // source position of the frame after the block
    bool readSinceSeek = false;   // guards against a loop that yields nothing

    float s0[2] = {0, 0}, s1[2] = {0, 0};
    int64_t pos0 = 0, pos1 = 0;
    bool have1 = false;
    uint32_t phase = 0;

    std::atomic<bool> finished{false};
    std::atomic<int64_t> position{0};  // source frame to be heard next

    ~MixerPlay() {
        if (open) ov_clear(&vf);
    }

    // Opens the decoder at source frame `start`. false when the stream cannot
    // be opened or sought.
    bool Open(std::shared_ptr<const MixerSoundData> sound, int64_t start, bool looping, int64_t loopAt) {
        data = std::move(sound);
        reader.data = data.get();
        if (ov_open_callbacks(&reader, &vf, nullptr, 0, kMemoryCallbacks) != 0) return false;
        open = true;
        loop = looping;
        loopFrame = loopAt;
        if (start > 0 && ov_pcm_seek(&vf, start) != 0) return false;
        nextPos = start;
        if (!Pull(s0, &pos0)) {
            finished = true;
            return true;
        }
        have1 = Pull(s1, &pos1);
        position = pos0;
        return true;
    }

    bool Pull(float out[2], int64_t* pos) {
        for (;;) {
            if (next < avail) {
                const StereoMap& m = kStereoMaps[channels];
                out[0] = pcm[m.left][next];
                out[1] = pcm[m.right][next];
                if (m.centre >= 0) {
                    out[0] += kCentreGain * pcm[m.centre][next];
                    out[1] += kCentreGain * pcm[m.centre][next];
                }
                *pos = nextPos - avail + next;
                ++next;
                return true;
            }
            int link = 0;
            const long n = ov_read_float(&vf, &pcm, 4096, &link);
            if (n > 0) {
                const vorbis_info* info = ov_info(&vf, link);
                channels = std::clamp(info ? info->channels : 1, 1, 8);
                avail = n;
                next = 0;
                nextPos += n;
                readSinceSeek = true;
                continue;
            }
            if (n == OV_HOLE) continue;  // a gap in the data: the decoder carries on after it
            avail = next = 0;
            if (n == 0 && loop && readSinceSeek) {
                if (ov_pcm_seek(&vf, loopFrame) != 0) return false;
                nextPos = loopFrame;
                readSinceSeek = false;
                continue;
            }
            return false;
        }
    }

    // Adds up to `frames` frames to out; stops early when the play ends.
    void Render(float* out, int frames, int outRate) {
        const uint32_t srcRate = static_cast<uint32_t>(data->rate);
        const uint32_t rate = static_cast<uint32_t>(outRate);
        for (int i = 0; i < frames && !finished; ++i) {
            const float t = static_cast<float>(phase) / static_cast<float>(rate);
            out[2 * i] += s0[0] + (s1[0] - s0[0]) * t;
            out[2 * i + 1] += s0[1] + (s1[1] - s0[1]) * t;
            phase += srcRate;
            while (phase >= rate) {
                phase -= rate;
                if (!have1) {
                    finished = true;
                    break;
                }
                s0[0] = s1[0];
                s0[1] = s1[1];
                pos0 = pos1;
                have1 = Pull(s1, &pos1);
                if (!have1) s1[0] = s1[1] = 0;  // the last frame fades to silence, not to a hold
            }
        }
        position = pos0;
    }
};

// ---- What is wrong with a file ----------------------------------------------

namespace {

// Whether the Ogg pages run whole to the end of the bytes and the last one
// ends its stream: a file cut anywhere after its headers still opens, and
// would otherwise just play short without a word.
bool EndsWithWholeLastPage(const std::vector<unsigned char>& bytes) {
    constexpr size_t kHeader = 27;  // up to and including the segment count
    size_t at = 0;
    unsigned char lastFlags = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < kHeader || std::memcmp(&bytes[at], "OggS", 4) != 0) return false;
        const size_t segments = bytes[at + 26];
        if (bytes.size() - at - kHeader < segments) return false;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += bytes[at + kHeader + i];
        const size_t page = kHeader + segments + body;
        if (bytes.size() - at < page) return false;
        lastFlags = bytes[at + 5];
        at += page;
    }
    constexpr unsigned char kEndOfStream = 0x04;
    return (lastFlags & kEndOfStream) != 0;
}

// libvorbisfile answers "not Vorbis" for headers cut short too, so the
// first packet decides: a Vorbis identification header there means the
// file is a damaged Vorbis one.
SoundProblem ProblemOfUnopened(const std::vector<unsigned char>& bytes) {
    static const unsigned char kIdentification[] = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    const size_t packet = 27 + (bytes.size() > 26 ? bytes[26] : 0);
    const bool vorbis = bytes.size() >= packet + sizeof kIdentification &&
                        std::memcmp(&bytes[packet], kIdentification, sizeof kIdentification) == 0;
    return vorbis ? SoundProblem::Damaged : SoundProblem::NotVorbis;
}

}  // namespace

const char* DescribeSoundProblem(SoundProblem problem) {
    switch (problem) {
        case SoundProblem::None: return "";
        case SoundProblem::Empty: return "empty";
        case SoundProblem::NotOgg: return "not an Ogg file";
        case SoundProblem::NotVorbis: return "an Ogg file without Vorbis sound";
        case SoundProblem::Damaged: return "damaged";
        case SoundProblem::NoAudio: return "damaged or cut short: its length cannot be found";
        case SoundProblem::CutShort: return "cut short; it plays up to where it ends";
    }
    return "damaged";
}

// ---- The mixer --------------------------------------------------------------

Mixer::Mixer(int outputRate) : outputRate_(outputRate) {
    mixing_.reserve(64);
    scratch_.resize(2 * 1024);
}

Mixer::~Mixer() = default;

Mixer::Sound* Mixer::Find(int sound) {
    if (sound <= 0 || sound > static_cast<int>(sounds_.size())) return nullptr;
    Sound* s = &sounds_[sound - 1];
    return s->data ? s : nullptr;
}

const Mixer::Sound* Mixer::Find(int sound) const {
    return const_cast<Mixer*>(this)->Find(sound);
}

void Mixer::Retire(std::shared_ptr<MixerPlay>& play) {
    if (play) retired_.push_back(std::move(play));
    play.reset();
}

void Mixer::CollectRetired(std::vector<std::shared_ptr<MixerPlay>>* freeOutside) {
    // Mix copies its plays under the lock, so a count of one seen under the
    // lock means only this list holds the play, and nothing can copy it again.
    auto unused = [](const std::shared_ptr<MixerPlay>& p) { return p.use_count() == 1; };
    for (auto& p : retired_)
        if (unused(p)) freeOutside->push_back(std::move(p));
    std::erase_if(retired_, [](const std::shared_ptr<MixerPlay>& p) { return !p; });
}

int Mixer::Load(std::vector<unsigned char> bytes, int buffers, SoundProblem* problem) {
    SoundProblem unused;
    if (!problem) problem = &unused;
    *problem = SoundProblem::None;
    if (bytes.empty()) {
        *problem = SoundProblem::Empty;
        return -1;
    }
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) {
        *problem = SoundProblem::NotOgg;
        return -1;
    }
    auto data = std::make_shared<MixerSoundData>();
    data->bytes = std::move(bytes);
    // Opening reads the headers and, the bytes being seekable, finds the
    // length by bisection: no audio is decoded.
    MemoryReader reader{data.get()};
    OggVorbis_File vf;
    if (ov_open_callbacks(&reader, &vf, nullptr, 0, kMemoryCallbacks) != 0) {
        *problem = ProblemOfUnopened(data->bytes);
        return -1;
    }
    const vorbis_info* info = ov_info(&vf, -1);
    const int64_t total = ov_pcm_total(&vf, -1);
    const bool usable = info && info->rate > 0 && info->channels > 0 && total > 0;
    if (usable) {
        data->rate = static_cast<int>(info->rate);
        data->totalFrames = total;
    }
    ov_clear(&vf);
    if (!usable) {
        *problem = SoundProblem::NoAudio;
        return -1;
    }
    if (!EndsWithWholeLastPage(data->bytes)) *problem = SoundProblem::CutShort;

    std::lock_guard lock(mutex_);
    Sound s;
    s.data = std::move(data);
    s.buffers = std::clamp(buffers, 1, kMaxBuffers);
    sounds_.push_back(std::move(s));
    return static_cast<int>(sounds_.size());
}

void Mixer::SetLoopPositionMs(int sound, int ms) {
    std::lock_guard lock(mutex_);
    Sound* s = Find(sound);
    if (!s) return;
    const int64_t frame = ms < 0 ? -1 : static_cast<int64_t>(ms) * s->data->rate / 1000;
    s->loopFrame = frame < s->data->totalFrames ? frame : -1;
}

PlayResult Mixer::Play(int sound, bool loop, bool fromStart) {
    std::shared_ptr<const MixerSoundData> data;
    int64_t start = 0, loopFrame = 0;
    {
        std::lock_guard lock(mutex_);
        Sound* s = Find(sound);
        if (!s) return PlayResult::NoSuchSound;
        if (!fromStart) {
            for (auto& p : s->plays)
                if (p && !p->finished) return PlayResult::AlreadyPlaying;
            start = s->resumeFrame;
        }
        data = s->data;
        loopFrame = std::max<int64_t>(s->loopFrame, 0);
    }

    // Opening parses the stream headers: done here, outside the lock, so the
    // audio thread never waits for it.
    auto play = std::make_shared<MixerPlay>();
    if (!play->Open(data, start, loop, loopFrame)) return PlayResult::NoSuchSound;

    std::vector<std::shared_ptr<MixerPlay>> freeOutside;
    {
        std::lock_guard lock(mutex_);
        Sound* s = Find(sound);
        if (!s || s->data != data) {
            freeOutside.push_back(std::move(play));
            return PlayResult::NoSuchSound;  // released while we were opening
        }
        int slot = -1;
        for (int i = 0; i < s->buffers && slot < 0; ++i)
            if (!s->plays[i] || s->plays[i]->finished) slot = i;
        if (slot < 0) {
            slot = 0;
            for (int i = 1; i < s->buffers; ++i)
                if (s->plays[i]->order < s->plays[slot]->order) slot = i;
        }
        Retire(s->plays[slot]);
        play->order = ++playCounter_;
        s->plays[slot] = std::move(play);
        s->resumeFrame = 0;
        CollectRetired(&freeOutside);
    }
    return PlayResult::Started;
}

void Mixer::Stop(int sound) {
    std::vector<std::shared_ptr<MixerPlay>> freeOutside;
    std::lock_guard lock(mutex_);
    Sound* s = Find(sound);
    if (!s) return;
    uint64_t newest = 0;
    for (auto& p : s->plays) {
        if (p && !p->finished && p->order > newest) {
            newest = p->order;
            s->resumeFrame = p->position;
        }
        Retire(p);
    }
    CollectRetired(&freeOutside);
}

bool Mixer::IsPlaying(int sound) const {
    std::lock_guard lock(mutex_);
    const Sound* s = Find(sound);
    if (!s) return false;
    for (const auto& p : s->plays)
        if (p && !p->finished) return true;
    return false;
}

void Mixer::Release(int sound) {
    std::vector<std::shared_ptr<MixerPlay>> freeOutside;
    std::shared_ptr<const MixerSoundData> data;
    std::lock_guard lock(mutex_);
    Sound* s = Find(sound);
    if (!s) return;
    for (auto& p : s->plays) Retire(p);
    data = std::move(s->data);
    CollectRetired(&freeOutside);
}

void Mixer::ReleaseAll() {
    std::vector<std::shared_ptr<MixerPlay>> freeOutside;
    std::vector<std::shared_ptr<const MixerSoundData>> data;
    std::lock_guard lock(mutex_);
    for (Sound& s : sounds_) {
        for (auto& p : s.plays) Retire(p);
        if (s.data) data.push_back(std::move(s.data));
    }
    CollectRetired(&freeOutside);
}

void Mixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + 2 * frames, 0.0f);
    {
        std::lock_guard lock(mutex_);
        for (Sound& s : sounds_)
            for (auto& p : s.plays)
                if (p && !p->finished) mixing_.push_back(p);
    }
    for (auto& p : mixing_) p->Render(out, frames, outputRate_);
    // A play taken out of its buffer meanwhile is still held by retired_, so
    // dropping these copies frees nothing here; doing it under the lock lets
    // CollectRetired trust the counts it reads.
    {
        std::lock_guard lock(mutex_);
        mixing_.clear();
    }
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::Mix(int16_t* out, int frames) {
    const int chunk = static_cast<int>(scratch_.size() / 2);
    for (int done = 0; done < frames; done += chunk) {
        const int n = std::min(chunk, frames - done);
        Mix(scratch_.data(), n);
        for (int i = 0; i < 2 * n; ++i)
            out[2 * done + i] = static_cast<int16_t>(std::lround(scratch_[i] * 32767.0f));
    }
}

}  // namespace platform
