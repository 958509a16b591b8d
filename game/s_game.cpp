#include "game/s_game.h"

#include <cstdio>

#include "game/coming_pictures.h"
#include "game/draw.h"
#include "game/game_state.h"
#include "game/guards.h"
#include "game/panels.h"
#include "game/progression.h"
#include "game/story_restart.h"
#include "platform/platform.h"
#include "save/save_slots.h"
#include "scene/s_load.h"
#include "story/catalogue.h"
#include "story/decision_tables.h"
#include "story/line_table.h"

namespace {

bool gCatalogueKept = false;

// A slot outside 0..7 can only come from a fault elsewhere; it starts with
// nothing held rather than reading past SaveSlots.
static_assert(sizeof SaveSlot{}.items == ItemCount * sizeof(int32_t));
int LoadItemsForRequest() {
    const bool fromSlot = LoadRequestSlot >= 0 && LoadRequestSlot < SaveSlotCount;
    return LoadItemTable(fromSlot ? SaveSlots[LoadRequestSlot].items : nullptr);
}

// A loader whose file cannot be opened leaves its table as it stood; the game
// says so on the debug text and goes on.
using Loader = int (*)();
struct StartLoader {
    Loader load;
    bool reportsFailure;
    bool keptForTheRun;  // loaded by the first start only
};
constexpr StartLoader kLoaders[] = {
    {LoadSystemPictures, false, true},
    {LoadLineTable, true, false},
    {LoadChoiceTable, true, false},
    {LoadCharacterTable, true, true},
    {LoadItemsForRequest, true, false},
    {LoadFlagSetTable, true, false},
    {LoadBranchTable, true, false},
    {LoadBackgroundImages, true, false},
    {LoadSounds, true, true},
};

// The load menu only names used slots whose line is in the story, but a slot
// number from anywhere else, or a damaged slot, must not be trusted: such a
// request starts a new game.
void CheckLoadRequest() {
    if (LoadRequestSlot == -1) return;
    if (LoadRequestSlot >= 0 && LoadRequestSlot < SaveSlotCount) {
        const int32_t line = SaveSlots[LoadRequestSlot].line;
        if (line >= 0 && line < LineTableSize) return;
    }
    std::fprintf(stderr, "kelm: save slot %d cannot be loaded; a new game starts\n",
                 LoadRequestSlot);
    LoadRequestSlot = -1;
}

using ModeHandler = void (*)(int32_t& newMode);
// Indexed by GameMode.
constexpr ModeHandler kModeHandlers[GameModeCount] = {
    UpdateHidden, UpdateReading, UpdateItemList, UpdateLoadPanel, UpdateSavePanel, UpdateBacklog,
};

}  // namespace

void S_Game::Initialize() {
    CheckLoadRequest();
    ResetStoryWarnings();

    GameMode = ReadingMode;
    PendingLine = LoadRequestSlot == -1 ? 0 : SaveSlots[LoadRequestSlot].line;
    CurrentLine = PendingLine;
    TypedBytes = 0;
    TypingRow = 0;
    FrameTypingRow = 0;
    TypingTick = 0;
    CurrentBgm = -1;
    LineEntryPending = 1;
    HoveredItem = -1;
    PanelScroll = 0;

    // The items' loader also sets every item's owned flag from the requested slot
    // (or to 0) before it reads the items file.
    for (const StartLoader& l : kLoaders) {
        if (l.keptForTheRun && gCatalogueKept) continue;
        if (l.load() != 0 && l.reportsFailure) platform::DebugPrint("File not found...");
    }
    gCatalogueKept = true;

    // A new game reads the saves on disk for the panels; a loaded one comes
    // from the load menu, which has just read them.
    if (LoadRequestSlot == -1) ReadSaveFile();

    for (int i = 0; i < StoryFlagCount; ++i) {
        StoryFlags[i] = LoadRequestSlot == -1 ? 0 : SaveSlots[LoadRequestSlot].flags[i];
    }
    ApplyRequestedStart();
}

// The music of the last line would otherwise play on into the title, over
// the title's own. The icons and backgrounds are loaded again by every start;
// the rest of the catalogue is kept for the next one.
void S_Game::Finalize() {
    StopBgm();
    for (ItemRecord& item : ItemTable) {
        platform::ReleasePicture(item.icon);
        item.icon = -1;
    }
    for (int32_t& background : BackgroundImages) {
        platform::ReleasePicture(background);
        background = -1;
    }
    platform::ReleasePicture(ItemNoneImage);
    ItemNoneImage = -1;
}

void S_Game::Update() {
    // Past the end of the story the title has been asked for; the scene
    // manager switches before another Update. Should a driver run one more
    // anyway, there is no line to read.
    if (PendingLine < 0 || PendingLine >= LineTableSize) {
        mSceneChanger->ChangeScene(SceneId::Title);
        return;
    }

    int32_t newMode = GameMode;
    CurrentLine = PendingLine;
    FrameTypingRow = TypingRow;

    if (LineEntryPending == 1) PrepareComingPictures();
    if (LineEntryPending == 1) EnterLine();
    TakeTypewriterStep();

    if (GameMode >= 0 && GameMode < GameModeCount) kModeHandlers[GameMode](newMode);
    // The Reading mode's last step: a move to 65535 or beyond ends the story
    // (no other mode can make one).
    if (PendingLine >= LineEndSentinel) mSceneChanger->ChangeScene(SceneId::Title);

    GameMode = newMode;
    FrameTypingRow = TypingRow;
}

void S_Game::Draw() { DrawGameScreen(); }

void DropKeptCatalogue() {
    if (!gCatalogueKept) return;
    platform::ReleasePicture(MessageWindowImage);
    platform::ReleasePicture(NamePlateImage);
    for (int32_t picture : ButtonImages) platform::ReleasePicture(picture);
    for (const CharacterRecord& c : CharacterTable) {
        platform::ReleasePicture(c.face);
        for (int32_t frame : c.frames) platform::ReleasePicture(frame);
    }
    for (const BgmTrack& track : BgmTable) platform::ReleaseSound(track.handle);
    for (int32_t effect : SoundEffects) platform::ReleaseSound(effect);
    gCatalogueKept = false;
}

void ForgetKeptCatalogue() { gCatalogueKept = false; }
