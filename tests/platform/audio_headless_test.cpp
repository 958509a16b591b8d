// The game's sound operations in headless mode: sounds run on the frame
// clock (735 samples per Flip), and every play started is recorded.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/platform/audio_sound_files.h"
#include "tests/platform/audio_tones.h"

using kelm_test::SoundFolder;
using platform::PlayMode;
namespace headless = platform::headless;

namespace {

// Runs each test between a headless start and a shutdown, with a sound folder of its own. Tests
// load a file by name, play the handle and step time with Flip, then look at two views:
// PlayingSounds for what sounds now, and TakePlayedSounds for what was started since the last
// take. Both name sounds by their UTF-8 path, while loading takes the Shift-JIS one.
class HeadlessSound : public testing::Test {
protected:
    // Headless mode has to be on before Start. A failed assertion here skips the test body, but
    // TearDown still runs.
    void SetUp() override {
        ASSERT_TRUE(files.ok());
        headless::Enable();
        ASSERT_EQ(platform::Start(), 0);
        // Thrown away so that a test counts only the plays it starts itself.
        headless::TakePlayedSounds();
    }
    void TearDown() override { platform::Shutdown(); }

    // Gives a handle above 0, or -1 when the sound cannot be loaded. The buffers are how many
    // plays of the sound can overlap.
    int Load(const char* name, int buffers = 3) {
        return platform::LoadSound(files.Sjis(name).c_str(), buffers);
    }

    SoundFolder files;
};

// At 44100 Hz, 0.1 s is 4410 samples, which is 6 flips of 735. After five flips 3675 are used and
// 735 remain, so the sound still plays; the sixth flip uses them up.
TEST_F(HeadlessSound, AnEffectPlaysForExactlyItsLengthInFrames) {
    const int effect = Load(SoundFolder::kEffect);
    ASSERT_GT(effect, 0);
    ASSERT_EQ(platform::PlaySound(effect, PlayMode::Once, true), 0);
    const std::vector<std::string> justEffect = {files.Utf8(SoundFolder::kEffect)};
    for (int frame = 1; frame <= 5; ++frame) {
        platform::Flip();
        EXPECT_TRUE(platform::IsSoundPlaying(effect)) << "after frame " << frame;
        EXPECT_EQ(headless::PlayingSounds(), justEffect);
    }
    platform::Flip();
    EXPECT_FALSE(platform::IsSoundPlaying(effect)) << "0.1 s is six frames";
    EXPECT_TRUE(headless::PlayingSounds().empty());
}

TEST_F(HeadlessSound, EveryPlayStartedIsRecordedWithItsLoopPosition) {
    const int music = Load(SoundFolder::kMusic);
    const int effect = Load(SoundFolder::kEffect);
    platform::SetLoopPositionMs(music, 500);
    EXPECT_EQ(platform::PlaySound(music, PlayMode::Loop, true), 0);
    EXPECT_EQ(platform::PlaySound(effect, PlayMode::Once, true), 0);
    EXPECT_EQ(platform::PlaySound(effect, PlayMode::Once, true), 0);
    // Plays refused for a bad handle must leave no record, which the count of three below
    // confirms.
    for (int bad : {-1, 0}) EXPECT_EQ(platform::PlaySound(bad, PlayMode::Once, true), -1);

    const auto played = headless::TakePlayedSounds();
    const std::string musicPath = files.Utf8(SoundFolder::kMusic);
    const std::string effectPath = files.Utf8(SoundFolder::kEffect);
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].file, musicPath);
    EXPECT_TRUE(played[0].loop);
    EXPECT_EQ(played[0].loopMs, 500);
    for (int i : {1, 2}) {
        EXPECT_EQ(played[i].file, effectPath);
        EXPECT_FALSE(played[i].loop);
        // No loop position was set for the effect, and the record shows that as -1.
        EXPECT_EQ(played[i].loopMs, -1);
    }
    EXPECT_TRUE(headless::TakePlayedSounds().empty()) << "taking empties the list";

    // Two seconds later the music still plays, the effects are over.
    for (int frame = 0; frame < 120; ++frame) platform::Flip();
    // 120 flips of 735 samples are 88200, or 2 s. Both effect plays ended after six flips, and the
    // looping music goes on.
    EXPECT_EQ(headless::PlayingSounds(), std::vector<std::string>{musicPath});

    platform::PlaySound(effect, PlayMode::Once, true);
    EXPECT_EQ(headless::PlayingSounds(), (std::vector<std::string>{musicPath, effectPath}))
        << "in handle order";
    platform::StopSound(music);
    EXPECT_FALSE(platform::IsSoundPlaying(music));
    EXPECT_EQ(headless::PlayingSounds(), std::vector<std::string>{effectPath});
    // No frame has passed since the effect was started, so it is the release that ends it, not its
    // length.
    platform::ReleaseSound(effect);
    EXPECT_TRUE(headless::PlayingSounds().empty());
    EXPECT_EQ(platform::PlaySound(effect, PlayMode::Once, true), -1);
    // The list was last emptied before the 120 frames. Since then one play started, and the one on
    // the released handle was refused.
    EXPECT_EQ(headless::TakePlayedSounds().size(), 1u) << "only the play that started";
}

TEST_F(HeadlessSound, ABadFileGivesMinusOneAndOneLineOnStderrTheFirstTime) {
    const auto whole = kelm_test::EncodeTones(kelm_test::TwoTones());
    kelm_test::ToneSound fourSeconds;
    fourSeconds.tones = {{440.0, 4.0}};
    // Four seconds, so that the sound spans many Ogg pages: cutting the tail then damages the last
    // page and leaves earlier ones to play. The same cut in the short sound would leave no audio
    // at all.
    const auto longer = kelm_test::EncodeTones(fourSeconds);
    ASSERT_TRUE(kelm_test::WriteFile(files.Utf8("empty.ogg"), {}));
    ASSERT_TRUE(kelm_test::WriteFile(files.Utf8("cut.ogg"), {longer.begin(), longer.end() - 100}));
    // The first Ogg page takes 58 bytes, so 60 bytes end just inside the next one, before the
    // headers are complete.
    ASSERT_TRUE(kelm_test::WriteFile(files.Utf8("headers_cut.ogg"), {whole.begin(), whole.begin() + 60}));
    struct Case {
        const char* name;
        bool loads;
        const char* said;
    };
    const Case cases[] = {
        {"no_such_file.ogg", false, "missing"},
        {SoundFolder::kNotOgg, false, "not an Ogg file"},
        {"empty.ogg", false, "empty"},
        {"headers_cut.ogg", false, "damaged"},
        {"cut.ogg", true, "cut short"},
    };
    for (const auto& c : cases) {
        // The capture spans both loads, so the exact comparison below fails if the second load
        // repeats the message.
        testing::internal::CaptureStderr();
        const int first = Load(c.name);
        const int second = Load(c.name);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(first > 0, c.loads) << c.name;
        EXPECT_EQ(second > 0, c.loads) << c.name;
        EXPECT_EQ(said, "kelm: sound " + files.Utf8(c.name) + ": " + c.said +
                            (c.loads ? "; it plays up to where it ends" : "") + "\n");
    }
    testing::internal::CaptureStderr();
    // A null path is refused without a message; the capture must still be empty at the end.
    EXPECT_EQ(platform::LoadSound(nullptr, 3), -1);
    EXPECT_GT(Load(SoundFolder::kMusic), 0) << "the folder itself is fine";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a whole sound is not remarked on";
}

TEST_F(HeadlessSound, ShutdownStopsAndReleasesEverythingAndLaterCallsAreIgnored) {
    const int music = Load(SoundFolder::kMusic);
    platform::PlaySound(music, PlayMode::Loop, true);
    platform::Shutdown();
    EXPECT_FALSE(platform::IsSoundPlaying(music));
    EXPECT_TRUE(headless::PlayingSounds().empty());
    EXPECT_EQ(platform::PlaySound(music, PlayMode::Loop, true), -1);
    // The file is whole, so this load fails only because the platform is shut down.
    EXPECT_EQ(Load(SoundFolder::kMusic), -1);
    // These return nothing to compare; the test is that they come back harmlessly with a dead
    // handle after the shutdown.
    platform::SetLoopPositionMs(music, 500);
    platform::StopSound(music);
    platform::ReleaseSound(music);

    // A new start begins with nothing loaded: the old handle stays dead.
    ASSERT_EQ(platform::Start(), 0);
    // Tried before anything is loaded again, while no new sound can have been given the same
    // number.
    EXPECT_EQ(platform::PlaySound(music, PlayMode::Loop, true), -1);
    EXPECT_GT(Load(SoundFolder::kMusic), 0);
}

}  // namespace
