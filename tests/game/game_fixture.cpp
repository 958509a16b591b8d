/*
 * Writes a test's story as the game's comma-separated text files and then plays it through real
 * frame passes. Start puts the files in place and asks for the game scene without running a frame,
 * so the scene begins in the next Frame. Click and Advance are sequences of Frame calls, so the
 * game sees presses and releases one pass at a time.
 */
#include "tests/game/game_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/shell.h"
#include "scene/mouse_input.h"
#include "scene/s_load.h"
#include "game/game_state.h"
#include "platform/platform.h"
#include "story/catalogue.h"

namespace fs = std::filesystem;

namespace {

std::string Csv(const std::vector<int>& fields) {
    std::string s;
    for (size_t i = 0; i < fields.size(); ++i) s += (i ? "," : "") + std::to_string(fields[i]);
    return s + "\n";
}

// The order is the file's column order, counted from 0: column12 and column18 sit at their own
// numbers. Nothing is quoted, so a comma in a row's text would shift every later column.
std::string LineCsv(const LineFields& l) {
    std::ostringstream s;
    s << l.rowCount << ',' << l.rows[0] << ',' << l.rows[1] << ',' << l.rows[2] << ','
      << l.stageShown << ',' << l.leftCharacter << ',' << l.rightCharacter << ','
      << l.leftExpression << ',' << l.rightExpression << ',' << l.speakerSide << ','
      << l.background << ',' << l.gainItem << ',' << l.column12 << ',' << l.choice << ','
      << l.branch << ',' << l.flagSet << ',' << l.bgm << ',' << l.nextLine << ','
      << l.column18 << ',' << l.soundEffect << '\n';
    return s.str();
}

std::string Records(const std::vector<std::vector<int>>& records) {
    std::string s;
    for (const auto& r : records) s += Csv(r);
    return s;
}

}  // namespace

std::string InMemoryWhereThereIsSuch() { return fs::is_directory("/dev/shm") ? "/dev/shm" : ""; }

void StoryFolderTest::WriteFile(const std::string& name, const std::string& bytes) const {
    folder_.Write(name, bytes);
}

std::string StoryFolderTest::ReadFile(const std::string& name) const { return folder_.Read(name); }

void StoryFolderTest::WriteStory() const {
    std::string lines;
    for (const LineFields& l : story.lines) lines += LineCsv(l);
    WriteFile("resource/text/lines_test.dat", lines);
    WriteFile("resource/text/choice_test.dat", Records(story.choices));
    WriteFile("resource/text/branch_test.dat", Records(story.branches));
    WriteFile("resource/text/flagset_test.dat", Records(story.flagSets));
    std::string items;
    for (int i = 0; i < ItemCount; ++i) items += "item" + std::to_string(i) + ",about it,more\n";
    WriteFile("resource/text/items_test.dat", items);
}

void GameTest::Start(int slot) {
    WriteStory();
    LoadRequestSlot = slot;
    player.scenes->ChangeScene(SceneId::Game);
}

void GameTest::Frame(const Mouse& m) {
    player.MoveMouse(m.x, m.y);
    // The button state is set anew in every frame, so a default Mouse lets go of both buttons and
    // its pointer goes to (0, 0).
    player.HoldButtons((m.left ? platform::MouseLeft : 0) | (m.right ? platform::MouseRight : 0));
    if (m.wheel != 0) player.TurnWheel(m.wheel);
    player.Frame();
}

void GameTest::Frames(int n, const Mouse& m) {
    for (int i = 0; i < n; ++i) Frame(m);
}

void GameTest::Click(int x, int y) {
    Frame({x, y, true});
    Frame({x, y, false});
}

void GameTest::Advance() {
    const int32_t line = CurrentLine;
    // Three clicks without a new line end the loop quietly; the caller has to check CurrentLine.
    for (int i = 0; i < 3; ++i) {
        Frame({300, 400, true});
        // Asked between press and release, because one more pass would already carry out the
        // change of scene.
        if (Requested() != SceneId::None) return;  // the story has ended
        Frame({300, 400});
        if (CurrentLine != line) return;
    }
}
