// Sound: the game's operations over the mixer, the SDL audio device that
// pulls from it, and the frame clock that stands in for the device.
//
// With a device, SDL's audio thread calls Mix whenever it wants more sound.
// Headless, or when no device could be opened, every Flip mixes exactly one
// frame's worth (735 frames at 44100 Hz) and throws it away, so what is
// "playing" depends only on the frames run, as it would with a device.

#include <cerrno>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/file_access.h"
#include "platform/headless.h"
#include "platform/mixer.h"
#include "platform/os.h"
#include "platform/report_once.h"
#include "platform/sdl/internal.h"
#include "platform/sjis.h"

namespace platform {
namespace {

constexpr int kOutputRate = 44100;
constexpr int kFramesPerFlip = kOutputRate / 60;
// Sounds are kept compressed in memory: the longest track is a few
// megabytes, and this is an hour of music at a high bit rate.
constexpr uint64_t kMaxSoundFileBytes = 64u << 20;

// What the headless records need to know of a loaded sound.
struct SoundName {
    std::string file;  // as the game named it, in UTF-8
    int loopMs = -1;
};

// A global, not a function's static: it must be built before the exit
// handler that closes the device is registered, so that it is destroyed
// only after the sound thread has stopped reading it.
Mixer gMixer(kOutputRate);
Mixer& TheMixer() { return gMixer; }

std::map<int, SoundName> gNames;  // by handle: handle order for PlayingSounds
std::vector<headless::PlayedSound> gPlayed;
SDL_AudioDeviceID gDevice = 0;
bool gAudioSubsystem = false;
std::vector<float> gFrameScratch(2 * kFramesPerFlip);

void PullFromMixer(void*, Uint8* stream, int len) {
    TheMixer().Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

bool OpenQuietly() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    gAudioSubsystem = true;
    SDL_AudioSpec want{};
    want.freq = kOutputRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // About 23 ms: short enough that a sound starts with its line of text,
    // long enough that a busy frame does not starve the device.
    want.samples = 1024;
    want.callback = PullFromMixer;
    SDL_AudioSpec have{};
    gDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (gDevice == 0) return false;
    SDL_PauseAudioDevice(gDevice, 0);
    return true;
}

// Opens the default device as 44100 Hz float stereo; SDL converts to
// whatever the hardware wants. false when there is no device to open.
bool OpenDevice() {
    // The system's sound library has its say once the device is open, for
    // whatever it reports while it plays; not while SDL looks for a device,
    // where a machine without a sound card gets eight lines of it before the
    // one line of ours.
    os::QuietSoundLibrary(true);
    const bool opened = OpenQuietly();
    os::QuietSoundLibrary(false);
    return opened;
}

// A sound the game cannot play is said once per file, however often the
// story asks for it: without the line neither player nor author learns why
// the music is missing.
void ReportSoundProblem(const std::string& file, const char* what) {
    SayOnce("sound", file, "kelm: sound %s: %s\n", file.c_str(), what);
}

bool IsMissing(const std::string& path) { return os::LookAt(path).kind == os::FileKind::Missing; }

}  // namespace

int LoadSound(const char* sjisPath, int buffers) {
    if (IsShutDown() || !sjisPath) return -1;
    std::vector<unsigned char> bytes;
    const std::string path = PathFromSjis(sjisPath);
    if (!files::ReadWhole(path, kMaxSoundFileBytes, &bytes)) {
        // The file reader has already named a file it refused; a missing
        // one it passes over quietly, so that is said here.
        if (IsMissing(path)) ReportSoundProblem(SjisToUtf8(sjisPath), "missing");
        return -1;
    }
    SoundProblem problem = SoundProblem::None;
    const int sound = TheMixer().Load(std::move(bytes), buffers, &problem);
    if (problem != SoundProblem::None) ReportSoundProblem(SjisToUtf8(sjisPath), DescribeSoundProblem(problem));
    if (sound > 0) gNames[sound] = SoundName{SjisToUtf8(sjisPath), -1};
    return sound;
}

void SetLoopPositionMs(int sound, int ms) {
    auto it = gNames.find(sound);
    if (IsShutDown() || it == gNames.end()) return;
    TheMixer().SetLoopPositionMs(sound, ms);
    it->second.loopMs = ms < 0 ? -1 : ms;
}

int PlaySound(int sound, PlayMode mode, bool fromStart) {
    auto it = gNames.find(sound);
    if (IsShutDown() || it == gNames.end()) return -1;
    const bool loop = mode == PlayMode::Loop;
    const PlayResult result = TheMixer().Play(sound, loop, fromStart);
    if (result == PlayResult::NoSuchSound) return -1;
    if (result == PlayResult::Started) gPlayed.push_back({it->second.file, loop, it->second.loopMs});
    return 0;
}

void StopSound(int sound) {
    if (!IsShutDown()) TheMixer().Stop(sound);
}

bool IsSoundPlaying(int sound) { return !IsShutDown() && TheMixer().IsPlaying(sound); }

void ReleaseSound(int sound) {
    if (IsShutDown()) return;
    TheMixer().Release(sound);
    gNames.erase(sound);
}

namespace headless {

std::vector<PlayedSound> TakePlayedSounds() {
    std::vector<PlayedSound> played;
    played.swap(gPlayed);
    return played;
}

std::vector<std::string> PlayingSounds() {
    std::vector<std::string> playing;
    for (const auto& [sound, name] : gNames)
        if (TheMixer().IsPlaying(sound)) playing.push_back(name.file);
    return playing;
}

}  // namespace headless

namespace sdl {

int AudioStart() {
    // A new session reports only its own plays.
    gPlayed.clear();
    // A machine without a sound card still runs the game: its sounds go on
    // "playing" on the frame clock, unheard.
    if (!Headless() && !OpenDevice())
        std::fprintf(stderr, "no audio device (%s); sound runs on the frame clock\n", SDL_GetError());
    return 0;
}

void AudioShutdown() {
    // Closing waits for a callback that is running, so the mixer is ours
    // alone from here on.
    if (gDevice != 0) SDL_CloseAudioDevice(gDevice);
    gDevice = 0;
    if (gAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gAudioSubsystem = false;
    TheMixer().ReleaseAll();
    gNames.clear();
}

void AudioFrame() {
    if (gDevice == 0) TheMixer().Mix(gFrameScratch.data(), kFramesPerFlip);
}

}  // namespace sdl
}  // namespace platform
