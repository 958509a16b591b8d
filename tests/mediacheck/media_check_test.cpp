// The build's check of the game folder, run on copies of the produced game
// folder (the working folder of this test) with one mistake each.
#include "tools/mediacheck/media_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/support/temp_folder.h"
#include "tests/story/media_files.h"

namespace {

namespace fs = std::filesystem;

// Every pixel gets the same value wherever it lies: the cases that use this expect messages about
// a picture's size, so its content plays no part.
uint32_t Grey(int, int) { return 0x808080FF; }

// The produced folder's pictures, sounds and items file, in a folder of its own.
class GameCopy {
public:
    // Reads from the working folder, so the test must be started in the produced game folder; a
    // source folder that isn't there makes fs::copy throw. The copy is recursive because the
    // pictures lie several folders deep, as in resource/img/character.
    GameCopy() {
        for (const char* sub : {"resource", "images"})
            fs::copy(sub, fs::path(temp_.Path()) / sub, fs::copy_options::recursive);
    }
    // Takes the path in the form the messages print, relative to the game folder and without a
    // leading slash.
    std::string Path(const std::string& relative) const { return temp_.Path() + "/" + relative; }
    const std::string& Root() const { return temp_.Path(); }

private:
    TempFolder temp_;
};

// The baseline for the cases below: an unbroken copy yields no message, so a message there comes
// from the mistake made in it.
TEST(MediaCheck, TheProducedGameFolderPasses) {
    GameCopy game;
    EXPECT_EQ(mediacheck::CheckGameMedia(game.Root()), std::vector<std::string>{});
}

// Each expected text is compared whole and as the only entry, so a second complaint about the same
// mistake fails too. The texts also hold names, grids and loop positions, and must change with
// that data.
TEST(MediaCheck, EachBrokenFileGetsOneLineNamingItAndWhatToDo) {
    struct Case {
        const char* what;
        // Changes files on disk, not the GameCopy itself, and returns false when the mistake could
        // not be made.
        std::function<bool(const GameCopy&)> breakIt;
        std::string message;
    };
    // The numbers follow from the layout: 6×3 frames of 396×600 make 6 * 396 = 2376 by 3 * 600 =
    // 1800. The message window has 640 - 16 = 624 across and 448 - 296 = 152 down, so 640×152
    // fails on width alone. Of 7×4 = 28 cells 27 are used, counted from 0, so 26.png is the last
    // frame needed.
    const Case cases[] = {
        {"a sheet of one frame where the cast says 6×3",
         [](const GameCopy& g) { return WriteTestPng(g.Path("resource/img/character/ako.png"), 396, 600, Grey); },
         "resource/img/character/ako.png is 396×600; the cast says 6×3 frames of 396×600 for 茜 "
         "(17 used, left to right, then top to bottom), so it must be 2376×1800"},
        {"a face of a stage sheet's size",
         [](const GameCopy& g) { return WriteTestPng(g.Path("resource/img/character/bko_f.png"), 96, 120, Grey); },
         "resource/img/character/bko_f.png is 96×120; it is a face in a 96×96 cell of the character choice, so it "
         "must be 96×96"},
        {"a message window wider than its place, though no taller",
         [](const GameCopy& g) { return WriteTestPng(g.Path("resource/img/system/message.png"), 640, 152, Grey); },
         "resource/img/system/message.png is 640×152; the message window stands at (16, 296) above the buttons at "
         "y 448, so it can be at most 624×152"},
        {"a background of another size",
         [](const GameCopy& g) { return WriteTestPng(g.Path("resource/img/bg/bg2.png"), 800, 600, Grey); },
         "resource/img/bg/bg2.png is 800×600; it is a background and fills the 640×480 window, so it must be 640×480"},
        {"an item without its picture",
         [](const GameCopy& g) { return fs::remove(g.Path("resource/img/item/item3.png")); },
         "resource/img/item/item3.png is missing; it shows 古い写真, item 3 of items.txt counting from 0, in a 96×96 "
         "cell: item N's picture is itemN.png"},
        {"music shorter than its loop position",
         [](const GameCopy& g) { return WriteTestOgg(g.Path("resource/sound/BGM_y3.ogg"), 1.0); },
         "resource/sound/BGM_y3.ogg lasts 1000 ms, but the game loops it from 12000 ms, past its end; use the whole "
         "piece, or a loop position inside it"},
        {"a sound that is not Ogg",
         [](const GameCopy& g) {
             // The unnamed stream empties the old file and closes at the end of this statement, so
             // the bytes are written before the check reads them.
             std::ofstream(g.Path("resource/sound/会話1.ogg"), std::ios::binary) << "RIFF....WAVEfmt ";
             return true;
         },
         "resource/sound/会話1.ogg is not an Ogg Vorbis file; it is music track 5; export it as Ogg Vorbis"},
        {"a named pipe in a sound's place, which would block the open",
         [](const GameCopy& g) {
             // mkfifo fails on a name that exists, so the sound is removed first. Opening a pipe
             // for reading waits for a writer, so a check that opened it would hang here instead
             // of failing.
             const std::string p = g.Path("resource/sound/タイピングA.ogg");
             return fs::remove(p) && mkfifo(p.c_str(), 0600) == 0;
         },
         "resource/sound/タイピングA.ogg is missing; it is a sound effect"},
        {"a picture that is not PNG",
         [](const GameCopy& g) {
             std::ofstream(g.Path("resource/img/title/title.png"), std::ios::binary) << "\xFF\xD8\xFF\xE0 JFIF";
             return true;
         },
         "resource/img/title/title.png is not a PNG picture; it is the title screen and fills the 640×480 window; "
         "save it as PNG"},
        // The game folder holds the sheets cut into frames; a mistake in them
        // still names the sheet and its grid.
        {"a sheet's frame missing from the frames it was cut into",
         [](const GameCopy& g) { return fs::remove(g.Path("resource/img/character/joshu.frames/26.png")); },
         "resource/img/character/joshu.png, cut into its frames when the game folder was made, lacks frame 26 "
         "(resource/img/character/joshu.frames/26.png); the cast says 7×4 frames of 396×600 for 悟 (27 used, left "
         "to right, then top to bottom); make the game folder again from the sheet"},
        {"a sheet's first frame of another size",
         [](const GameCopy& g) { return WriteTestPng(g.Path("resource/img/character/cko.frames/0.png"), 400, 600, Grey); },
         "resource/img/character/cko.png, cut into its frames when the game folder was made, has a frame 0 that does "
         "not fit a frame of 396×600 (resource/img/character/cko.frames/0.png); the cast says 4×3 frames of 396×600 "
         "for 渚 (12 used, left to right, then top to bottom); make the game folder again from the sheet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that mistakes don't add up.
        GameCopy game;
        // A mistake that could not be made ends the whole test, while a wrong message below lets
        // the remaining cases run.
        ASSERT_TRUE(c.breakIt(game));
        EXPECT_EQ(mediacheck::CheckGameMedia(game.Root()), std::vector<std::string>{c.message});
    }
}

}  // namespace
