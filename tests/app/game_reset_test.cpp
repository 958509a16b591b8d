// ResetGame puts every table and every piece of state back as the program
// starts with it, whatever a game left there.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/game_reset.h"
#include "scene/mouse_input.h"
#include "game/game_state.h"
#include "game/guards.h"
#include "game/story_restart.h"
#include "save/save_slots.h"
#include "scene/s_load.h"
#include "scene/scene_changer.h"
#include "scene/shared_pictures.h"
#include "story/catalogue.h"
#include "story/decision_tables.h"
#include "story/line_table.h"

namespace {

struct Global {
    const char* name;
    void* at;
    size_t size;
};

#define KELM_GLOBAL(g) Global{#g, &(g), sizeof(g)}
const Global kGlobals[] = {
    KELM_GLOBAL(InputState),       KELM_GLOBAL(TitleBackground),    KELM_GLOBAL(MainFont),
    KELM_GLOBAL(LoadRequestSlot),  KELM_GLOBAL(LoadScroll),         KELM_GLOBAL(LoadItemIcons),
    KELM_GLOBAL(GameMode),         KELM_GLOBAL(PendingLine),        KELM_GLOBAL(CurrentLine),
    KELM_GLOBAL(LineEntryPending), KELM_GLOBAL(TypingRow),          KELM_GLOBAL(TypedBytes),
    KELM_GLOBAL(TypingTick),       KELM_GLOBAL(FrameTypingRow),     KELM_GLOBAL(TypedRows),
    KELM_GLOBAL(CurrentBgm),       KELM_GLOBAL(PanelScroll),        KELM_GLOBAL(HoveredItem),
    KELM_GLOBAL(ChoiceTable),        KELM_GLOBAL(BranchTable),
    KELM_GLOBAL(FlagSetTable),     KELM_GLOBAL(StoryFlags),         KELM_GLOBAL(ItemTable),
    KELM_GLOBAL(ItemNoneImage),    KELM_GLOBAL(CharacterTable),     KELM_GLOBAL(BackgroundImages),
    KELM_GLOBAL(BgmTable),         KELM_GLOBAL(SoundEffects),       KELM_GLOBAL(MessageWindowImage),
    KELM_GLOBAL(NamePlateImage),   KELM_GLOBAL(ButtonImages),       KELM_GLOBAL(SaveSlots),
};
#undef KELM_GLOBAL
// LineTable is emptied as far as the loads wrote it; its tests are beside it.

// Taken while the test program is being initialised, before any test runs:
// every global above is constant-initialised, so it already holds the value
// the game starts with.
std::vector<std::vector<unsigned char>> Copies() {
    std::vector<std::vector<unsigned char>> copies;
    for (const Global& g : kGlobals) {
        const auto* bytes = static_cast<const unsigned char*>(g.at);
        copies.emplace_back(bytes, bytes + g.size);
    }
    return copies;
}
const std::vector<std::vector<unsigned char>> kAtStart = Copies();

struct NoScenes : ISceneChanger {
    void ChangeScene(SceneId) override {}
};

TEST(GameReset, EveryGlobalGoesBackToItsValueAtProgramStart) {
    for (const Global& g : kGlobals) std::memset(g.at, 0x5A, g.size);
    ResetGame();
    for (size_t i = 0; i < std::size(kGlobals); ++i) {
        const Global& g = kGlobals[i];
        EXPECT_EQ(std::memcmp(g.at, kAtStart[i].data(), g.size), 0) << g.name << " is not reset";
    }
}

TEST(GameReset, WarningsAreGivenAgainAndAPendingRestartIsForgotten) {
    ResetGame();
    testing::internal::CaptureStderr();
    StoryIndexOk(3, StoryField::Bgm, 9, BgmCount);
    StoryIndexOk(3, StoryField::Bgm, 9, BgmCount);
    NoScenes scenes;
    RestartStoryAt(scenes, StoryStart{.line = 5, .owned = {1}, .flags = {2}});
    ResetGame();
    StoryIndexOk(3, StoryField::Bgm, 9, BgmCount);
    const std::string err = testing::internal::GetCapturedStderr();

    int warnings = 0;
    for (size_t at = err.find("line 3: bgm 9"); at != std::string::npos; at = err.find("line 3: bgm 9", at + 1))
        ++warnings;
    EXPECT_EQ(warnings, 2) << "once before the reset and once after: " << err;
    // The last line too: only the lines warned about are forgotten, and it
    // is the farthest one.
    testing::internal::CaptureStderr();
    StoryIndexOk(LineTableSize - 1, StoryField::Bgm, 9, BgmCount);
    ResetGame();
    StoryIndexOk(LineTableSize - 1, StoryField::Bgm, 9, BgmCount);
    const std::string last = testing::internal::GetCapturedStderr();
    const std::string warning = "line " + std::to_string(LineTableSize - 1) + ": bgm 9";
    EXPECT_NE(last.find(warning), last.rfind(warning)) << "once before the reset and once after: " << last;

    ApplyRequestedStart();
    EXPECT_EQ(PendingLine, 0);
    EXPECT_EQ(ItemTable[0].owned, 0);
    EXPECT_EQ(StoryFlags[0], 0);
}

}  // namespace
