// `state`: one line describing the game after the last frame run.
#include <cstdio>
#include <typeinfo>

#include "scene/mouse_input.h"
#include "game/game_state.h"
#include "game/s_game.h"
#include "platform/headless.h"
#include "save/save_slots.h"
#include "scene/placeholder_scenes.h"
#include "scene/s_load.h"
#include "scene/s_title.h"
#include "scene/scene_mgr.h"
#include "story/catalogue.h"
#include "story/decision_tables.h"
#include "tools/play/json.h"

// Finds the scene's class at run time. A null scene fails every cast and gives "?", as does a
// scene of another class. ExpectMismatch compares these strings with the script's, so they must
// agree with SceneNames.
const char* SceneName(const BaseScene* scene) {
    if (dynamic_cast<const S_Title*>(scene)) return "Title";
    if (dynamic_cast<const S_Load*>(scene)) return "Load";
    if (dynamic_cast<const S_Game*>(scene)) return "Game";
    if (dynamic_cast<const S_Config*>(scene)) return "Config";
    if (dynamic_cast<const S_End*>(scene)) return "End";
    return "?";
}

namespace {

// Unused slots are written as well, so a slot's place in the array is its index in SaveSlots.
void Slots(JsonLine& j) {
    j.Key("slots").Open('[');
    for (const SaveSlot& s : SaveSlots) {
        j.Open('{').Key("used").Int(s.used).Key("line").Int(s.line);
        j.Key("items").Ints(s.items, 12).Key("flags").Ints(s.flags, 16).Close('}');
    }
    j.Close(']');
}

// `sounds` has bare file names, while each entry of `played` is an object that also tells whether
// the sound loops and its `loopMs`.
void Sounds(JsonLine& j) {
    j.Key("sounds").Open('[');
    for (const std::string& file : platform::headless::PlayingSounds()) j.String(file);
    j.Close(']');
    j.Key("played").Open('[');
    for (const auto& p : platform::headless::TakePlayedSounds()) {
        j.Open('{').Key("file").String(p.file).Key("loop").Bool(p.loop);
        j.Key("loopMs").Int(p.loopMs).Close('}');
    }
    j.Close(']');
}

}  // namespace

// Gathers the whole record in memory and prints it with one call, so it comes out as a single
// line. Most values are read straight from globals, so every key is present whichever scene is
// showing.
void PrintState(const SceneMgr& scenes, long framesRun, bool running) {
    JsonLine j;
    j.Open('{');
    j.Key("frame").Int(framesRun);
    j.Key("scene").String(SceneName(scenes.CurrentScene()));
    j.Key("running").Bool(running);
    j.Key("mouse").Open('[').Int(InputState.MouseX).Int(InputState.MouseY).Close(']');
    j.Key("loadRequestSlot").Int(LoadRequestSlot);
    // The game scene's globals, as they stand: they outlive the scene.
    j.Key("mode").Int(GameMode);
    j.Key("line").Int(CurrentLine);
    j.Key("pending").Int(PendingLine);
    j.Key("lineEntryPending").Int(LineEntryPending);
    j.Key("typingRow").Int(TypingRow);
    j.Key("typedBytes").Int(TypedBytes);
    j.Key("typingTick").Int(TypingTick);
    j.Key("frameTypingRow").Int(FrameTypingRow);
    j.Key("bgm").Int(CurrentBgm);
    j.Key("panelScroll").Int(PanelScroll);
    j.Key("hoveredItem").Int(HoveredItem);
    j.Key("loadScroll").Int(LoadScroll);
    j.Key("typed").Open('[');
    // `row` is taken by reference so that sizeof gives the size of the buffer. A plain `auto`
    // would make it a pointer, and sizeof the size of that pointer.
    for (const auto& row : TypedRows) j.SjisString(row, sizeof row);
    j.Close(']');
    j.Key("flags").Ints(StoryFlags, StoryFlagCount);
    // Ints needs the values side by side, but `owned` is one field among others in each item's
    // record, so they are copied out first.
    int owned[ItemCount];
    for (int i = 0; i < ItemCount; ++i) owned[i] = ItemTable[i].owned;
    j.Key("owned").Ints(owned, ItemCount);
    Slots(j);
    Sounds(j);
    j.Key("debug").Open('[');
    for (const std::string& line : platform::headless::DebugLines()) j.String(line);
    j.Close(']');
    j.Close('}');
    std::printf("%s\n", j.str().c_str());
    // Output to a pipe is held back in a buffer, so the flush lets a reader have each record as
    // soon as its `state` command has run.
    std::fflush(stdout);
}
