// The game's sound operations with a window: SDL's audio thread pulls the
// sound from the mixer when a device opens, and the frame clock takes over
// when none does. Headless mode cannot be turned off again in a process, so
// these tests have a binary of their own.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/platform.h"
#include "tests/platform/audio_sound_files.h"

using kelm_test::SoundFolder;
using platform::PlayMode;

namespace {

class WindowSound : public testing::Test {
protected:
    // The window is offscreen; the audio driver is what each test is about.
    void StartWithAudioDriver(const char* driver) {
        ASSERT_TRUE(files.ok());
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", driver, 1);
        ASSERT_EQ(platform::Start(), 0);
        effect = platform::LoadSound(files.Sjis(SoundFolder::kEffect).c_str(), 3);
        ASSERT_GT(effect, 0);
    }
    void TearDown() override { platform::Shutdown(); }

    SoundFolder files;
    int effect = -1;
};

TEST_F(WindowSound, AnOpenDeviceDrainsASoundWithoutAnyFlip) {
    StartWithAudioDriver("dummy");
    ASSERT_EQ(platform::PlaySound(effect, PlayMode::Once, true), 0);
    EXPECT_TRUE(platform::IsSoundPlaying(effect));
    // 0.1 s of sound; the dummy device consumes it in about real time. The
    // deadline is generous: this checks that the device pulls, not its speed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (platform::IsSoundPlaying(effect) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(platform::IsSoundPlaying(effect));
}

TEST_F(WindowSound, WithoutADeviceSoundsRunOnTheFrameClock) {
    StartWithAudioDriver("no_such_audio_driver");
    ASSERT_EQ(platform::PlaySound(effect, PlayMode::Once, true), 0);
    // Three times the sound's length: a device would have drained it by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(platform::IsSoundPlaying(effect)) << "only frames move the sound on";
    for (int frame = 1; frame <= 5; ++frame) {
        platform::Flip();
        EXPECT_TRUE(platform::IsSoundPlaying(effect)) << "after frame " << frame;
    }
    platform::Flip();
    EXPECT_FALSE(platform::IsSoundPlaying(effect)) << "0.1 s is six frames";
}

// Without a sound card ALSA prints eight lines of its configuration errors
// while SDL looks for a device, unless it is quieted; only our own line may
// reach the terminal. With a card the device opens and nothing is printed.
TEST(QuietTerminal, OpeningTheSoundDeviceShowsNothingButOurOwnLine) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    testing::internal::CaptureStderr();
    const int started = platform::Start();
    platform::Shutdown();
    const std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_EQ(started, 0);
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    const auto ours = printed.find("no audio device");
    if (ours != std::string::npos) {
        EXPECT_EQ(printed.find("no audio device", ours + 1), std::string::npos) << printed;
        EXPECT_NE(printed.find("sound runs on the frame clock\n", ours), std::string::npos) << printed;
    }
}

}  // namespace
