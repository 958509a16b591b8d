// What the game scene asks the sound platform for: the music over lines, an
// effect played again when a line is entered again, and silence at the end.
// The headless platform records every play; the sound files are tones the
// test encodes itself.
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/s_game.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/game/game_fixture.h"
#include "tests/platform/audio_tones.h"

namespace {

const char* const kSoundFiles[] = {
    "BGM_y1.ogg", "BGM_y2_犯人はお前だ.ogg", "BGM_y3.ogg", "BGM_y4_推理.ogg", "BGM_y5.ogg",
    "会話1.ogg",  "会話3.ogg",               "チャイム音.ogg", "タイピングA.ogg", "タイピングB.ogg",
};

struct Play {
    std::string file;
    bool loop;
    int loopMs;
    bool operator==(const Play&) const = default;
};

void PrintTo(const Play& p, std::ostream* os) {
    *os << p.file << (p.loop ? " looped from " + std::to_string(p.loopMs) : " once");
}

class SoundTest : public GameTest {
protected:
    // Written once the title is open, so only the game scene plays them (the
    // title's music until it goes, in EndOfTheStoryStopsTheMusic's return).
    void SetUp() override {
        // A test runs a few frames of 1/60 s each: one short tone serves for
        // every file and still sounds at the end.
        static const auto tone = kelm_test::EncodeTones(kelm_test::ToneSound{.tones = {{440, 1}}});
        for (const char* name : kSoundFiles) {
            WriteFile("resource/sound/" + std::string(name), std::string(tone.begin(), tone.end()));
        }
        Played();
    }

    // The plays started since the last call.
    static std::vector<Play> Played() {
        std::vector<Play> plays;
        for (const auto& p : platform::headless::TakePlayedSounds()) {
            plays.push_back({p.file, p.loop, p.loopMs});
        }
        return plays;
    }
    static std::vector<std::string> Playing() { return platform::headless::PlayingSounds(); }
};

const Play kTrack2 = {"resource/sound/BGM_y3.ogg", true, 12000};
const Play kTrack4 = {"resource/sound/BGM_y5.ogg", true, 25263};
const Play kTyping = {"resource/sound/タイピングA.ogg", false, -1};
const std::string kTitleMusic = "resource/sound/BGM_y3.ogg";

// Lines with bgm 2, 2, -1, 4: the track starts on the first, plays on
// through the second, stops on the third; track 4 starts on the fourth.
TEST_F(SoundTest, MusicOverLines) {
    story.lines.resize(5);
    const int bgm[] = {2, 2, -1, 4};
    for (int i = 0; i < 4; ++i) story.lines[i].bgm = bgm[i];
    Start();
    Frame();
    EXPECT_EQ(Played(), std::vector<Play>{kTrack2});
    EXPECT_EQ(Playing(), std::vector<std::string>{kTrack2.file});
    Advance();
    EXPECT_EQ(Played(), std::vector<Play>{});
    EXPECT_EQ(Playing(), std::vector<std::string>{kTrack2.file});
    Advance();
    EXPECT_EQ(Played(), std::vector<Play>{});
    EXPECT_EQ(Playing(), std::vector<std::string>{});
    Advance();
    EXPECT_EQ(Played(), std::vector<Play>{kTrack4});
    EXPECT_EQ(Playing(), std::vector<std::string>{kTrack4.file});
}

TEST_F(SoundTest, ItemChoiceOnItemNotHeldPlaysTheEffectAgain) {
    story.lines.resize(8);
    story.lines[0].choice = 0;
    story.lines[0].soundEffect = 0;
    story.choices = {{2, 6, 1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0}};
    Start();
    Frame();
    EXPECT_EQ(Played(), std::vector<Play>{kTyping});
    Frame({300, 250, true});  // cell 5: item 5, not held
    Frame({300, 250});
    EXPECT_EQ(CurrentLine, 0);
    EXPECT_EQ(Played(), std::vector<Play>{kTyping});
    Frames(3);
    EXPECT_EQ(Played(), std::vector<Play>{});
}

// The music of the last line must not play on into the title.
TEST_F(SoundTest, EndOfTheStoryStopsTheMusic) {
    story.lines = {LineFields{.rows = {"end"}, .bgm = 4, .nextLine = 65535}};
    Start();
    Frame();
    Advance();
    ASSERT_EQ(Requested(), SceneId::Title);
    EXPECT_EQ(Playing(), std::vector<std::string>{kTrack4.file});
    Frame();  // the title
    EXPECT_EQ(Playing(), std::vector<std::string>{kTitleMusic}) << "only the title's own music";
}

// The sounds are kept from the first start: the second game plays them.
TEST_F(SoundTest, SecondStartPlaysTheKeptSounds) {
    story.lines = {LineFields{.rows = {"a"}, .bgm = 2, .soundEffect = 0}, LineFields{}};
    Start();
    Frame();
    Played();
    Start();  // over the running game, as the live preview restarts it
    Frame();
    EXPECT_EQ((Played()), (std::vector<Play>{kTrack2, kTyping}));
}

TEST_F(SoundTest, SoundEffectOutOfRangePlaysNothing) {
    story.lines = {LineFields{.rows = {"a"}, .soundEffect = 2}, LineFields{.rows = {"b"}, .soundEffect = -3}, LineFields{}};
    testing::internal::CaptureStderr();
    Start();
    Frame();
    Advance();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(CurrentLine, 1);
    EXPECT_EQ(Played(), std::vector<Play>{});
}

}  // namespace
