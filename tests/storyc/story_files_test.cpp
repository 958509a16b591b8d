// The five story files are replaced together or not at all: the game reads
// them as one set, records of one naming records of another by number.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tools/storyc/story_files.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(StoryFiles, AFailureAtTheThirdFileLeavesThePreviousFiveAndNoTemporary) {
    const fs::path root = fs::temp_directory_path() / ("kelm-story-files-" + std::to_string(getpid()));
    const fs::path text = root / "resource/text";
    storyc::StoryFileText files[storyc::kStoryFileCount] = {
        {"lines_test.dat", 1, 8, "new lines\n"},   {"choice_test.dat", 1, 8, "new choices\n"},
        {"branch_test.dat", 1, 8, "new branches\n"}, {"flagset_test.dat", 1, 8, "new flags\n"},
        {"items_test.dat", 1, 8, "new items\n"},
    };
    // Something in the way of the third file: its target, or the file
    // written beside it, is a folder.
    for (const char* obstacle : {"branch_test.dat", "branch_test.dat.new"}) {
        fs::remove_all(root);
        fs::create_directories(text / obstacle);
        for (const auto& f : files) {
            if (!fs::exists(text / f.name)) std::ofstream(text / f.name) << "old " << f.name;
        }
        std::string error;
        EXPECT_FALSE(storyc::WriteStoryFiles(files, root.string(), &error)) << obstacle;
        EXPECT_NE(error.find(obstacle), std::string::npos) << error;
        for (const auto& f : files) {
            if (fs::is_directory(text / f.name)) continue;
            EXPECT_EQ(ReadAll(text / f.name), std::string("old ") + f.name) << obstacle;
        }
        for (const auto& entry : fs::directory_iterator(text)) {
            EXPECT_FALSE(entry.is_regular_file() && entry.path().extension() == ".new")
                << obstacle << ": left behind " << entry.path();
        }

        fs::remove_all(text / obstacle);
        ASSERT_TRUE(storyc::WriteStoryFiles(files, root.string(), &error)) << error;
        int count = 0;
        for (const auto& entry : fs::directory_iterator(text)) {
            EXPECT_NE(entry.path().extension(), ".new") << entry.path();
            ++count;
        }
        EXPECT_EQ(count, storyc::kStoryFileCount);
        for (const auto& f : files) EXPECT_EQ(ReadAll(text / f.name), f.bytes);
    }
    fs::remove_all(root);
}

}  // namespace
