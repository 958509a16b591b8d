// Killing the game in the middle of a save: a child process saves in a loop
// and is killed with SIGKILL at random moments. After every kill
// savedata.dat must be one whole save, the one before or a later one, never
// torn, empty or missing, and the next save starts over whatever the killed
// one left behind (a temporary file included). Only the public save
// operations are used, so the test holds whatever the save does inside.
#include "save/save_slots.h"

#include "tests/support/story_folder.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

namespace {

constexpr const char* SaveFile = "savedata.dat";

// Generation g makes every int of every slot a function of g, so each save
// differs from the last in every field, long numbers included.
void FillGeneration(int32_t g) {
    for (int s = 0; s < SaveSlotCount; ++s) {
        SaveSlot& slot = SaveSlots[s];
        slot.used = 1;
        slot.line = g;
        for (int k = 0; k < 12; ++k) slot.items[k] = g * 13 + k - s;
        for (int k = 0; k < 16; ++k) slot.flags[k] = (k % 2 ? -1 : 1) * (g * 100003 + k * 7 + s);
        slot.reserved = g;
    }
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The bytes a finished save of generation g leaves, written by the save
// itself in a folder of their own.
class Versions {
public:
    explicit Versions(const std::string& folder) : folder_(folder) {}
    const std::string& Of(int32_t g) {
        auto it = bytes_.find(g);
        if (it != bytes_.end()) return it->second;
        char here[4096];
        if (!getcwd(here, sizeof here) || chdir(folder_.c_str()) != 0) std::abort();
        FillGeneration(g);
        const bool written = WriteSaveFile() == 0;
        std::string bytes = written ? ReadAll(SaveFile) : "<not written>";
        if (chdir(here) != 0) std::abort();
        return bytes_[g] = bytes;
    }

private:
    std::string folder_;
    std::map<int32_t, std::string> bytes_;
};

// Saves generations from `first` on until killed; a failed save ends it with
// status 3, which the parent reports.
[[noreturn]] void SaveForever(int32_t first) {
    for (int32_t g = first;; ++g) {
        FillGeneration(g);
        if (WriteSaveFile() != 0) _exit(3);
    }
}

TEST(SaveCrash, AKillAtAnyMomentLeavesTheOldSaveOrANewWholeOne) {
    StoryFolder references;
    Versions versions(references.Path());
    StoryFolder folder;  // the working folder from here on

    FillGeneration(0);
    ASSERT_EQ(WriteSaveFile(), 0);
    const unsigned seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::mt19937 random(seed);
    // Kills spread over the time of a few saves, measured here (a save waits
    // for the disk twice, so it takes from well under a millisecond to many),
    // fall before, inside and between saves.
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) ASSERT_EQ(WriteSaveFile(), 0);
    const auto saveUs = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - started).count() / 5;
    // A slow disk's save is cut to 20 ms of waiting, so the test stays short.
    std::uniform_int_distribution<long> delayUs(0, std::min<long>(4 * saveUs + 1000, 20000));

    constexpr int kKills = 300;
    int32_t last = 0;
    int unchanged = 0;
    int temporaryLeft = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(last + 1);
        usleep(static_cast<useconds_t>(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself, status " << status;

        const std::string bytes = ReadAll(SaveFile);
        ASSERT_EQ(ReadSaveFile(), 0) << "kill " << kill << ": " << SaveFile << " cannot be opened";
        const int32_t g = SaveSlots[0].line;
        ASSERT_GE(g, last) << "kill " << kill << " (seed " << seed << "): an older save came back";
        ASSERT_EQ(bytes, versions.Of(g)) << "kill " << kill << " (seed " << seed
                                         << "): not a whole save of generation " << g;
        unchanged += g == last;
        temporaryLeft += std::filesystem::exists(std::string(SaveFile) + ".tmp");
        last = g;
    }
    // Both kinds of moment must have been met for the test to mean anything.
    EXPECT_GT(unchanged, 0) << "no kill fell before a save had finished";
    EXPECT_GT(kKills - unchanged, 0) << "no save was ever finished";
    std::printf("%d kills (seed %u, a save takes %ld us): %d left the previous save, %d a newer one, "
                "%d a temporary file; %d saves in all\n", kKills, seed, static_cast<long>(saveUs),
                unchanged, kKills - unchanged, temporaryLeft, last);
}

}  // namespace
