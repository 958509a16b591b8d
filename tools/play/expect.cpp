/*
 * Compares one `expect` command with the game as it stands: the scene comes from the scene
 * manager, the line, flags and items from the game's globals. Each case returns an empty string on
 * a match and otherwise a sentence giving what was wanted and what was found.
 */
#include "tools/play/expect.h"

#include <cstring>

#include "game/game_state.h"
#include "platform/sjis.h"
#include "scene/scene_mgr.h"
#include "story/decision_tables.h"
#include "story/catalogue.h"
#include "tools/play/json.h"

namespace {

// " (name)", once a game has read the story's items.
std::string ItemName(int item) {
    const std::string name = platform::SjisToUtf8(ItemTable[item].name);
    return name.empty() ? "" : " (" + name + ")";
}

}  // namespace

std::string ExpectMismatch(const Command& c, const SceneMgr& scenes) {
    const std::string scene = SceneName(scenes.CurrentScene());
    switch (c.expect) {
    case Expect::Scene:
        if (scene == c.text) return "";
        return "expected scene " + c.text + ", the game shows " + scene;
    case Expect::Line:
        // The line is the story's only while a story is on screen: the title
        // keeps the number of the last play's line.
        if (scene == "Game" && CurrentLine == c.a) return "";
        if (scene != "Game") return "expected line " + std::to_string(c.a) + ", the game shows " + scene;
        return "expected line " + std::to_string(c.a) + ", the game is on line " +
               std::to_string(CurrentLine);
    case Expect::Flag:
        if (StoryFlags[c.a] == c.b) return "";
        return "expected flag " + std::to_string(c.a) + " = " + std::to_string(c.b) + ", it is " +
               std::to_string(StoryFlags[c.a]);
    case Expect::Item: {
        int item = c.a;
        // The parser leaves -1 when the script gave a name, which is looked up here in Shift-JIS,
        // the encoding of the table. A name that cannot be converted ends the loop at once and is
        // reported as unknown. The loop does not stop at a match, so of two items with the same
        // name the later one counts.
        if (item < 0) {
            std::string sjis;
            for (int k = 0; k < ItemCount && platform::Utf8ToSjis(c.text, &sjis); ++k) {
                if (std::strncmp(ItemTable[k].name, sjis.c_str(), sizeof ItemTable[k].name) == 0) item = k;
            }
            if (item < 0) return "expected item '" + c.text + "', but no item of the story has that name";
        }
        // Any nonzero `owned` counts as held, while `c.b` is 1 or 0.
        const bool held = ItemTable[item].owned != 0;
        if (held == (c.b != 0)) return "";
        return "expected item " + std::to_string(item) + ItemName(item) + " " +
               (c.b ? "held, it is not" : "not held, it is");
    }
    }
    return "";
}
