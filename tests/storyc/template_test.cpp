// The template story folder an author starts from: it compiles, and its
// walkthroughs, played by the real game on the template's own story files,
// reach each of its endings with the line, flags and items they expect.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/storyc/walkthrough_support.h"

namespace {

namespace fs = std::filesystem;

// A game folder of the built game's pictures, sounds and fonts with no
// story files of its own, for the template's to be compiled into.
void LinkGameWithoutItsStory(const fs::path& built, const fs::path& game) {
    fs::create_directories(game / "resource/text");
    for (const auto& entry : fs::directory_iterator(built)) {
        const std::string name = entry.path().filename().string();
        if (name == "savedata.dat" || name == "resource") continue;
        fs::create_symlink(entry.path(), game / name);
    }
    for (const auto& part : fs::directory_iterator(built / "resource")) {
        if (part.path().filename() != "text") {
            fs::create_symlink(part.path(), game / "resource" / part.path().filename());
        }
    }
}

TEST(TemplateStory, PlaysToEachOfItsEndings) {
    const ScratchFolder root("template");
    const fs::path game = root.Path() / "game";
    LinkGameWithoutItsStory(fs::current_path(), game);

    int status = -1;
    const std::string printed = WriteWalkthroughs(KELM_STORYC, KELM_TEMPLATE_DIR, root.Path() / "plays", game, &status);
    ASSERT_EQ(status, 0) << printed;
    EXPECT_NE(printed.find("2 endings"), std::string::npos) << printed;

    const std::vector<fs::path> scripts = Scripts(root.Path() / "plays");
    EXPECT_EQ(scripts.size(), 2u);
    for (const fs::path& script : scripts) {
        const std::string out =
            RunCommand("cd \"" + game.string() + "\" && ./kelm-play \"" + script.string() + "\" 2>&1", &status);
        EXPECT_EQ(status, 0) << script << "\n" << out;
    }
}

}  // namespace
