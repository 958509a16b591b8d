// The template story folder an author starts from: it compiles, and its
// walkthroughs, played by the real game on the template's own story files,
// reach each of its endings with the line, flags and items they expect.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

std::string RunCommand(const std::string& command, int* status) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    size_t n = 0;
    while (pipe != nullptr && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    const int w = pipe != nullptr ? pclose(pipe) : -1;
    *status = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
    return out;
}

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
    const fs::path root = fs::temp_directory_path() / ("kelm-template-" + std::to_string(getpid()));
    fs::remove_all(root);
    const fs::path game = root / "game";
    LinkGameWithoutItsStory(fs::current_path(), game);

    int status = -1;
    const std::string printed =
        RunCommand(std::string("\"") + KELM_STORYC + "\" --walkthrough \"" + (root / "plays").string() +
                       "\" \"" + KELM_TEMPLATE_DIR + "\" \"" + game.string() + "\" 2>&1",
                   &status);
    ASSERT_EQ(status, 0) << printed;
    EXPECT_NE(printed.find("2 endings"), std::string::npos) << printed;

    int played = 0;
    for (const auto& script : fs::directory_iterator(root / "plays")) {
        const std::string out = RunCommand("cd \"" + game.string() + "\" && ./kelm-play \"" +
                                               script.path().string() + "\" 2>&1",
                                           &status);
        EXPECT_EQ(status, 0) << script.path() << "\n" << out;
        ++played;
    }
    EXPECT_EQ(played, 2);
    fs::remove_all(root);
}

}  // namespace
