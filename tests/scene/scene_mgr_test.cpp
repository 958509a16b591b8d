// Scene switches happen at the start of the manager's next Update, never in
// the middle of a frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/placeholder_scenes.h"
#include "scene/s_title.h"
#include "tests/support/headless_game.h"
#include "tests/support/png_pixels.h"

namespace {

enum class Kind { Title, Config, End };

Kind KindOf(const BaseScene* s) {
    if (dynamic_cast<const S_Config*>(s)) return Kind::Config;
    if (dynamic_cast<const S_End*>(s)) return Kind::End;
    EXPECT_NE(dynamic_cast<const S_Title*>(s), nullptr);
    return Kind::Title;
}

int TitleMusicStarts() {
    int n = 0;
    for (const auto& p : platform::headless::TakePlayedSounds())
        if (p.file == "resource/sound/BGM_y3.ogg") ++n;
    return n;
}

struct SwitchCase {
    const char* name;
    std::vector<SceneId> requests;  // made between two frames, in order
    Kind after;                     // the scene current after the next Update
    int titleStarts;                // fresh title music plays in that Update
};

TEST(SceneMgrTest, RequestsTakeEffectAtTheNextUpdateAndTheLastOneWins) {
    const SwitchCase cases[] = {
        {"one request", {SceneId::Config}, Kind::Config, 0},
        {"the later of two wins", {SceneId::Config, SceneId::End}, Kind::End, 0},
        {"None withdraws a request", {SceneId::Config, SceneId::None}, Kind::Title, 0},
        {"the current id makes a fresh scene", {SceneId::Title}, Kind::Title, 1},
    };
    HeadlessGame game;
    for (const SwitchCase& c : cases) {
        game.scenes->ChangeScene(SceneId::Title);
        game.Frame(0, 0);
        TitleMusicStarts();
        const BaseScene* before = game.scenes->CurrentScene();

        for (SceneId id : c.requests) game.scenes->ChangeScene(id);
        EXPECT_EQ(game.scenes->CurrentScene(), before) << c.name << ": switched before Update";
        game.Frame(0, 0);
        EXPECT_EQ(KindOf(game.scenes->CurrentScene()), c.after) << c.name;
        EXPECT_EQ(TitleMusicStarts(), c.titleStarts) << c.name;
    }
}

TEST(SceneMgrTest, TheSwitchingFrameDrawsTheNewScene) {
    PngPixels config;
    ASSERT_TRUE(ReadPng("images/Scene_Config.png", &config));
    HeadlessGame game;
    game.Frame(0, 0);
    // A spot below the placeholder's two text lines, where its picture shows.
    const int x = 320, y = 300;
    ASSERT_NE(platform::headless::ReadPixel(x, y), config.Rgb(x, y))
        << "the title must differ from the placeholder picture here for this test to mean anything";

    game.scenes->ChangeScene(SceneId::Config);
    game.Frame(0, 0);
    EXPECT_EQ(platform::headless::ReadPixel(x, y), config.Rgb(x, y));
}

TEST(SceneMgrTest, PlaceholderScenesAreLeftOnlyByALeftClick) {
    HeadlessGame game;
    game.scenes->ChangeScene(SceneId::End);
    game.Frame(100, 100);
    ASSERT_EQ(KindOf(game.scenes->CurrentScene()), Kind::End);
    game.Frame(100, 100, platform::MouseRight);
    game.Frame(100, 100, 0);
    EXPECT_EQ(KindOf(game.scenes->CurrentScene()), Kind::End);
    game.Click(100, 100);  // the request made in the press frame is carried out in the next
    EXPECT_EQ(KindOf(game.scenes->CurrentScene()), Kind::Title);
}

}  // namespace
