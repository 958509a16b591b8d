// End to end through kelm-play: a new game, a save in slot 1, the story
// played on to its end and back to the title, then the title's Load menu
// and slot 1: the game resumes at the saved line with the saved items and
// flags. The player runs in a working folder of the test's own, so the save
// file it writes never lands in the game folder.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Surplus clicks on a choice line, or on the title, do nothing.
std::string Advance() {
    std::string s;
    for (int i = 0; i < 100; ++i) s += "click 100 440\n";
    return s;
}

// A field of a state line, before the save slots (whose records have a
// "line" and "flags" of their own): the text after "key": up to the end of
// the value.
std::string Field(const std::string& state, const std::string& key) {
    const std::string head = state.substr(0, state.find("\"slots\""));
    const size_t at = head.find("\"" + key + "\":");
    if (at == std::string::npos) return "<none>";
    const size_t start = at + key.size() + 3;
    const size_t end = head[start] == '[' ? head.find(']', start) + 1 : head.find(',', start);
    return head.substr(start, end - start);
}

// Save slot `slot`'s record as the state line prints it.
std::string Slot(const std::string& state, int slot) {
    size_t at = state.find("\"slots\":[");
    for (int i = 0; i <= slot && at != std::string::npos; ++i) at = state.find("{\"used\"", at + 1);
    if (at == std::string::npos) return "<none>";
    return state.substr(at, state.find('}', at) + 1 - at);
}

TEST(SaveLoadPlay, SlotOneResumesAfterTheStoryEnded) {
    std::string pattern = (fs::temp_directory_path() / "kelm-saveload-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    fs::create_symlink(fs::current_path() / "resource", dir / "resource");

    // The route: into the story, three text options, on to the grid of
    // faces at which the save is made; then a face, an item not held, an
    // item held, and on to the end of the story.
    const std::string script =
        "click 100 400\nframes 2\n" + Advance() +
        "click 100 350\n" + Advance() + "click 100 375\n" + Advance() + "click 100 350\n" + Advance() +
        "state\n"
        "click 500 460\nclick 300 170\nclick 500 460\nstate\n"   // save panel, row 1, closed
        "click 256 176\n" + Advance() + "click 512 264\nclick 384 56\n" + Advance() +
        "frames 2\nstate\n"
        "click 300 400\nframes 2\nstate\n"                       // the title's Load button
        "press left\nmove 300 250\nframes 1\nstate\n"            // slot 1, row 1 of the menu
        "release left\nframes 1\nstate\n";
    std::ofstream(dir / "route.play") << script;

    const std::string command = "cd '" + dir.string() + "' && " KELM_PLAY " route.play 2>err.txt";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = pclose(pipe);
    std::ifstream errFile(dir / "err.txt");
    const std::string err((std::istreambuf_iterator<char>(errFile)), {});
    const bool saveWritten = fs::exists(dir / "savedata.dat");
    fs::remove_all(dir);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err;

    std::vector<std::string> states;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) states.push_back(line);
    ASSERT_EQ(states.size(), 6u) << out;
    const std::string &beforeSave = states[0], &saved = states[1], &ended = states[2], &menu = states[3],
                      &picked = states[4], &resumed = states[5];

    ASSERT_EQ(Field(beforeSave, "scene"), "\"Game\"");
    EXPECT_TRUE(saveWritten) << "the save panel writes savedata.dat in the working folder";
    const std::string slot = Slot(saved, 1);
    EXPECT_EQ(slot, "{\"used\":1,\"line\":" + Field(beforeSave, "line") + ",\"items\":" +
                        Field(beforeSave, "owned") + ",\"flags\":" + Field(beforeSave, "flags") + "}");
    EXPECT_EQ(Field(saved, "mode"), "1") << "the save panel is closed again";

    EXPECT_EQ(Field(ended, "scene"), "\"Title\"") << "the story ends on the title";
    // Otherwise the resumed game could show what the end left behind.
    EXPECT_TRUE(Field(ended, "owned") != Field(beforeSave, "owned") ||
                Field(ended, "flags") != Field(beforeSave, "flags"))
        << "the route must change items or flags after the save";

    EXPECT_EQ(Field(menu, "scene"), "\"Load\"");
    EXPECT_EQ(Field(menu, "loadScroll"), "0");
    EXPECT_EQ(Slot(menu, 1), slot) << "the menu read the file back";

    EXPECT_EQ(Field(picked, "scene"), "\"Load\"") << "the switch comes one frame later";
    EXPECT_EQ(Field(picked, "loadRequestSlot"), "1");

    EXPECT_EQ(Field(resumed, "scene"), "\"Game\"");
    EXPECT_EQ(Field(resumed, "line"), Field(beforeSave, "line"));
    EXPECT_EQ(Field(resumed, "owned"), Field(beforeSave, "owned"));
    EXPECT_EQ(Field(resumed, "flags"), Field(beforeSave, "flags"));
    EXPECT_EQ(Field(resumed, "mode"), "1");
}

}  // namespace
