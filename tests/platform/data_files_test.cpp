// Every loader opens only regular files, and only up to the size its kind of
// file may have: a pipe, a device, a folder or a socket in the game's folder
// is refused at once with one line, never waited on or read for ever.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/support/temp_folder.h"

namespace {

struct Loader {
    const char* what;
    uint64_t bound;  // a regular file one byte past this is refused
    std::function<bool(const std::string&)> loads;
};

const Loader kLoaders[] = {
    {"story file", 64u << 20,
     [](const std::string& p) {
         const int f = platform::FileOpen(p.c_str());
         platform::FileClose(f);
         return f != 0;
     }},
    {"sound", 64u << 20,
     [](const std::string& p) {
         const int s = platform::LoadSound(p.c_str(), 1);
         platform::ReleaseSound(s);
         return s != -1;
     }},
    {"picture", 64u << 20,
     [](const std::string& p) {
         const int h = platform::LoadPicture(p.c_str());
         platform::ReleasePicture(h);
         return h != -1;
     }},
    {"font", 256u << 20, [](const std::string& p) { return platform::LoadFontFile(p.c_str(), 0) != -1; }},
};

struct Hostile {
    const char* what;
    // Puts the hostile thing at `path`; false when this machine cannot.
    std::function<bool(const std::string& path, const Loader&)> plant;
};

const Hostile kHostiles[] = {
    {"named pipe", [](const std::string& p, const Loader&) { return mkfifo(p.c_str(), 0600) == 0; }},
    {"link to /dev/zero", [](const std::string& p, const Loader&) { return symlink("/dev/zero", p.c_str()) == 0; }},
    {"folder", [](const std::string& p, const Loader&) { return mkdir(p.c_str(), 0700) == 0; }},
    {"socket",
     [](const std::string& p, const Loader&) {
         const int s = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un a{};
         a.sun_family = AF_UNIX;
         if (p.size() >= sizeof a.sun_path) return false;
         p.copy(a.sun_path, p.size());
         const bool ok = bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
         close(s);  // the name stays until unlinked
         return ok;
     }},
    {"regular file past the bound (sparse)",
     [](const std::string& p, const Loader& l) {
         std::ofstream{p};
         return truncate(p.c_str(), static_cast<off_t>(l.bound + 1)) == 0;
     }},
};

class DataFilesTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        platform::headless::Enable();
        ASSERT_EQ(platform::Start(), 0);
    }
    static void TearDownTestSuite() { platform::Shutdown(); }
};

TEST_F(DataFilesTest, EveryLoaderRefusesWhatIsNoRegularFileWithOneLine) {
    TempFolder folder;
    int n = 0;
    for (const Loader& loader : kLoaders) {
        for (const Hostile& hostile : kHostiles) {
            SCOPED_TRACE(std::string(loader.what) + " as " + hostile.what);
            const std::string path = folder / ("f" + std::to_string(n++));
            if (!hostile.plant(path, loader)) {
                std::printf("[   NOTE   ] cannot make a %s here\n", hostile.what);
                continue;
            }
            testing::internal::CaptureStderr();
            const bool loaded = loader.loads(path);
            const std::string err = testing::internal::GetCapturedStderr();
            EXPECT_FALSE(loaded);
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
            EXPECT_NE(err.find(path), std::string::npos) << err;
        }
    }
}

// The other side: a link to a regular file is as good as the file, and a
// missing file is refused without a word (the game reports it itself).
TEST_F(DataFilesTest, LinksToRegularFilesAreReadAndMissingFilesAreQuiet) {
    TempFolder folder;
    folder.Write("story.dat", "1,2\n");
    ASSERT_EQ(symlink((folder / "story.dat").c_str(), (folder / "link.dat").c_str()), 0);
    const int f = platform::FileOpen((folder / "link.dat").c_str());
    ASSERT_NE(f, 0);
    std::string read;
    for (int b; (b = platform::FileReadByte(f)) >= 0;) read += static_cast<char>(b);
    platform::FileClose(f);
    EXPECT_EQ(read, "1,2\n");

    testing::internal::CaptureStderr();
    EXPECT_EQ(platform::FileOpen((folder / "none.dat").c_str()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// A file that grows while it is read gives only what it held when opened.
TEST_F(DataFilesTest, ReadingStopsAtTheSizeTheFileHadWhenOpened) {
    TempFolder folder;
    folder.Write("grows.dat", "abc");
    const int f = platform::FileOpen((folder / "grows.dat").c_str());
    ASSERT_NE(f, 0);
    {
        std::ofstream append(folder / "grows.dat", std::ios::binary | std::ios::app);
        append << "defgh";
    }
    std::string read;
    for (int b; (b = platform::FileReadByte(f)) >= 0;) read += static_cast<char>(b);
    platform::FileClose(f);
    EXPECT_EQ(read, "abc");
}

}  // namespace
