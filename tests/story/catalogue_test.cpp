// Items, characters, backgrounds and sounds, loaded through the real
// platform (headless) from pictures and sounds the test makes itself.
#include "story/catalogue.h"
#include "story/game_description.h"

#include "app/game_reset.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/sjis.h"
#include "save/save_slots.h"
#include "tests/story/media_files.h"
#include "tests/support/story_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Started once for the whole program: after a shutdown nothing loads again.
class HeadlessPlatform : public testing::Environment {
public:
    // A fatal failure here makes googletest skip the tests, so nothing runs against a platform
    // that did not start. Enable is called before Start, which then comes up headless.
    void SetUp() override {
        platform::headless::Enable();
        ASSERT_EQ(platform::Start(), 0);
    }
    void TearDown() override { platform::Shutdown(); }
};
// The call runs while globals are initialised, before main, so the environment is registered by
// the time the tests start. Googletest takes ownership of the object and deletes it; the pointer
// is kept only so that the call has a variable to initialise.
[[maybe_unused]] const auto* const gPlatform =
    testing::AddGlobalTestEnvironment(new HeadlessPlatform);

// The test pictures take their pixels as RGBA with alpha in the lowest byte, so 0x3366CC becomes
// 0x3366CCFF. The shift binds tighter than the "or".
uint32_t Opaque(uint32_t rgb) { return rgb << 8 | 0xFF; }

// ---- Items -----------------------------------------------------------------

constexpr const char* ItemsFile = "resource/text/items_test.dat";

// The item table and the save slots are globals that outlive a test, so they are reset on both
// sides of each one. The folder is a member: it exists before SetUp and goes only after TearDown.
class ItemTableTest : public testing::Test {
protected:
    void SetUp() override { ResetGame(); }
    void TearDown() override { ResetGame(); }
    void WriteIcons(int count) const {
        for (int k = 0; k < count; ++k) WriteIcon("resource/img/item/item" + std::to_string(k) + ".png");
        WriteIcon("resource/img/item/item_none.png");
    }
    // Write takes a name relative to the folder, WriteTestPng a full path: the empty file made by
    // the first is replaced by the picture. A failed ASSERT leaves only this helper, not the test
    // that called it.
    void WriteIcon(const std::string& name) const {
        folder.Write(name, "");
        ASSERT_TRUE(WriteTestPng(folder.Path() + "/" + name, 4, 4,
                                 [](int, int) { return Opaque(0x3366CC); }));
    }
    StoryFolder folder;
};

TEST_F(ItemTableTest, FiveRecordsFillFiveItemsAndAllIconsLoad) {
    WriteIcons(ItemCount);
    // A mark in the items the five records do not reach, to show below that a short file leaves
    // the rest of the table alone.
    for (int k = 5; k < ItemCount; ++k) std::strcpy(ItemTable[k].name, "earlier");
    std::string file;
    for (int k = 0; k < 5; ++k) {
        const std::string n = std::to_string(k);
        file += "name" + n + ",first" + n + ",second" + n + "\r\n";
    }
    folder.Write(ItemsFile, file);
    ASSERT_EQ(LoadItemTable(nullptr), 0);
    for (int k = 0; k < 5; ++k) {
        const std::string n = std::to_string(k);
        EXPECT_EQ(std::string(ItemTable[k].name), "name" + n);
        EXPECT_EQ(std::string(ItemTable[k].description1), "first" + n);
        EXPECT_EQ(std::string(ItemTable[k].description2), "second" + n + "\r")
            << "the last column is text, so CR stays";
    }
    for (int k = 5; k < ItemCount; ++k) EXPECT_STREQ(ItemTable[k].name, "earlier") << k;
    for (int k = 0; k < ItemCount; ++k) EXPECT_GT(ItemTable[k].icon, 0) << "icon " << k;
    EXPECT_GT(ItemNoneImage, 0);
}

// A loader that padded its numbers would find item01.png and give item 1 an icon. Item 11 has the
// same name either way and shows that loading works at all. The empty item file still counts as
// read, so the result is 0.
TEST_F(ItemTableTest, IconNamesAreNotZeroPadded) {
    // Only item11.png and a zero-padded decoy exist.
    WriteIcon("resource/img/item/item11.png");
    WriteIcon("resource/img/item/item01.png");
    folder.Write(ItemsFile, "");
    ASSERT_EQ(LoadItemTable(nullptr), 0);
    EXPECT_GT(ItemTable[11].icon, 0);
    EXPECT_EQ(ItemTable[1].icon, -1);
    EXPECT_EQ(ItemTable[0].icon, -1);
    EXPECT_EQ(ItemNoneImage, -1) << "item_none.png is missing";
}

TEST_F(ItemTableTest, OwnedComesFromTheRequestedSlotOnly) {
    folder.Write(ItemsFile, "");
    for (int s = 0; s < SaveSlotCount; ++s) {
        // Item k is owned where k + s divides by 3: slot 0 has items 0, 3, 6, 9, slot 2 has 1, 4,
        // 7, 10 and slot 7 has 2, 5, 8, 11. The three slots asked for below therefore share no
        // owned item, and reading the wrong one of them fails.
        for (int k = 0; k < ItemCount; ++k) SaveSlots[s].items[k] = (k + s) % 3 == 0 ? 1 : 0;
    }
    SaveSlots[2].items[5] = 7;  // copied as it is
    SaveSlots[2].used = 0;      // the slot's use is not tested here
    for (const int32_t slot : {-1, 2, 7, 0}) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        // 9 occurs in no slot, so an item the loader did not write is noticed, also where the
        // expected value is 0.
        for (ItemRecord& item : ItemTable) item.owned = 9;
        ASSERT_EQ(LoadItemTable(slot < 0 ? nullptr : SaveSlots[slot].items), 0);
        for (int k = 0; k < ItemCount; ++k) {
            const int32_t expected = slot < 0 ? 0 : SaveSlots[slot].items[k];
            EXPECT_EQ(ItemTable[k].owned, expected) << "item " << k;
        }
    }
}

TEST_F(ItemTableTest, MissingFileStillLoadsIconsAndSetsOwned) {
    WriteIcons(ItemCount);
    std::strcpy(ItemTable[0].name, "kept");
    SaveSlots[3].items[4] = 1;
    // A mark, not a real handle. WriteIcons has put item_none.png in place, so if the mark
    // survives, the picture was not even tried; a failed load would have left -1.
    ItemNoneImage = 12345;
    EXPECT_EQ(LoadItemTable(SaveSlots[3].items), -1);
    for (int k = 0; k < ItemCount; ++k) EXPECT_GT(ItemTable[k].icon, 0) << "icon " << k;
    EXPECT_EQ(ItemTable[4].owned, 1);
    EXPECT_STREQ(ItemTable[0].name, "kept");
    EXPECT_EQ(ItemNoneImage, 12345) << "item_none.png is loaded only after the file";
}

TEST_F(ItemTableTest, LongTextIsCutToItsDestination) {
    std::string name = "a";
    // The name comes to 1 + 40 * 2 = 81 bytes. The single-byte "a" in front puts a character
    // boundary at byte 63, since 1 + 31 * 2 = 63.
    for (int k = 0; k < 40; ++k) name += "\x8C\xAE";  // 鍵
    const std::string description(300, 'd');
    std::string records = name + "," + description + "," + description + "\n";
    // The long record is item 0, so extra k lands in item k + 1: extra10 fills item 11, and
    // extra11 to extra13 have no item left to go to.
    for (int k = 0; k < 14; ++k) records += "extra" + std::to_string(k) + ",x,y\n";
    folder.Write(ItemsFile, records);
    ASSERT_EQ(LoadItemTable(nullptr), 0);
    EXPECT_EQ(std::string(ItemTable[0].name), name.substr(0, 63)) << "1 + 31 whole characters";
    EXPECT_EQ(std::string(ItemTable[0].description1), std::string(127, 'd'));
    EXPECT_EQ(std::string(ItemTable[0].description2), std::string(127, 'd'));
    EXPECT_STREQ(ItemTable[11].name, "extra10") << "records past item 11 are ignored";
}

// ---- Characters ------------------------------------------------------------

constexpr int FrameW = 396;
// Taller than the 480 lines of the screen, so a drawn frame shows only its upper part and the
// lower corners are checked at y = 479.
constexpr int FrameH = 600;

// Each cell of a sheet in its own colour, so a drawn frame tells which cell
// it came from. Steps of 8 survive a 16-bit screen.
uint32_t CellColour(int cell) {
    // Cell 0 is (8, 248, 0) and cell 1 is (16, 240, 200). Neighbouring cells differ by just 8 in
    // red and green, which Near accepts, so the blue that alternates between 0 and 200 is what
    // tells them apart; cells two apart differ by 16. The parts stay within a byte up to cell 30,
    // enough for the 28 cells of the largest sheet here.
    return static_cast<uint32_t>((8 * (cell + 1)) << 16 | (248 - 8 * cell) << 8 | (cell % 2) * 200);
}

void WriteSheet(const StoryFolder& folder, const std::string& name, int perRow, int rows) {
    const std::string path = "resource/img/character/" + name;
    folder.Write(path, "");
    ASSERT_TRUE(WriteTestPng(folder.Path() + "/" + path, perRow * FrameW, rows * FrameH,
                             [perRow](int x, int y) {
                                 // Cells count row by row: in a sheet six wide, the point (1600,
                                 // 1300) is in column 4 of row 2, which is cell 2 * 6 + 4 = 16.
                                 return Opaque(CellColour(y / FrameH * perRow + x / FrameW));
                             }));
}

// Compares red, green and blue one by one and lets each be off by up to 8, for a screen that
// stores fewer bits per colour. Bits above the lowest 24 are ignored.
bool Near(long actual, uint32_t expected) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>(actual >> shift & 0xFF);
        const int e = static_cast<int>(expected >> shift & 0xFF);
        if (std::abs(a - e) > 8) return false;
    }
    return true;
}

class CharacterTableTest : public testing::Test {
protected:
    // The description must be loaded before the character table. LoadCharacterTable itself is left
    // to each test, because the pictures have to be in the folder first.
    void SetUp() override {
        ResetGame();
        folder.Write(GameDescriptionPath, DemoDescription());
        std::string error;
        ASSERT_EQ(LoadGameDescription(&error), 0) << error;
    }
    void TearDown() override { ResetGame(); }
    StoryFolder folder;
};

TEST_F(CharacterTableTest, FramesAreTheRightCellsOfTheirSheets) {
    WriteSheet(folder, "ako.png", 6, 3);
    WriteSheet(folder, "joshu.png", 7, 4);
    ASSERT_EQ(LoadCharacterTable(), 0);
    const struct {
        int entry, frame, cell;
        const char* what;
    } cases[] = {
        {4, 0, 0, "first cell"},
        {4, 16, 2 * 6 + 4, "fifth cell of the third row of ako.png"},
        {8, 6, 6, "end of the first row of joshu.png"},
        {8, 26, 3 * 7 + 5, "sixth cell of the fourth row of joshu.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int frame = CharacterTable[c.entry].frames[c.frame];
        ASSERT_GT(frame, 0);
        // Clearing before each case removes the previous frame and gives the 0 expected just right
        // of this one.
        ASSERT_EQ(platform::ClearScreen(), 0);
        platform::DrawPicture(0, 0, frame, false);
        const uint32_t colour = CellColour(c.cell);
        // The outermost columns and the top line catch a cut that is off by a single pixel, since
        // it would bring in a neighbouring cell or leave a gap.
        const std::pair<int, int> corners[] = {{0, 0}, {FrameW - 1, 0}, {0, 479}, {FrameW - 1, 479}};
        for (const auto& [x, y] : corners) {
            const long pixel = platform::headless::ReadPixel(x, y);
            EXPECT_TRUE(Near(pixel, colour)) << "at (" << x << ", " << y << ") " << std::hex
                                            << pixel << " instead of " << colour;
        }
        EXPECT_EQ(platform::headless::ReadPixel(FrameW, 0), 0) << "the frame is 396 wide";
    }
    // The sheet has 6 * 3 = 18 cells, but the entry uses 17. The unused places stay 0, unlike the
    // -1 of a picture that failed to load.
    for (int k = 17; k < CharacterFrameMax; ++k) {
        EXPECT_EQ(CharacterTable[4].frames[k], 0) << "ako.png has 17 frames, not " << k + 1;
    }
}

TEST_F(CharacterTableTest, NamesFacesAndSheetsOfTheBuiltInEntries) {
    // Only the faces are written, so one load shows both outcomes: 0 where an entry has no such
    // picture at all, -1 where it has one that could not be loaded. Missing sheets do not make
    // LoadCharacterTable fail.
    for (const char* face : {"ako_f.png", "bko_f.png", "ane_f.png", "joshu_f.png"}) {
        const std::string path = std::string("resource/img/character/") + face;
        folder.Write(path, "");
        ASSERT_TRUE(WriteTestPng(folder.Path() + "/" + path, 96, 96,
                                 [](int, int) { return Opaque(0x808080); }));
    }
    ASSERT_EQ(LoadCharacterTable(), 0);
    // 茜 空 文 悟 (the faces), then 茜 文 文 空 悟 渚 朧 on stage.
    const char* names[CharacterCount] = {"\x88\xA9", "\x8B\xF3", "\x95\xB6", "\x8C\xE5",
                                         "\x88\xA9", "\x95\xB6", "\x95\xB6", "\x8B\xF3",
                                         "\x8C\xE5", "\x8F\x8D", "\x9E\x4F"};
    for (int k = 0; k < CharacterCount; ++k) {
        SCOPED_TRACE("entry " + std::to_string(k));
        const CharacterRecord& c = CharacterTable[k];
        EXPECT_STREQ(c.name, names[k]);
        if (k < 4) {
            EXPECT_GT(c.face, 0);
            EXPECT_EQ(c.frames[0], 0) << "a face entry has no frames";
        } else {
            EXPECT_EQ(c.face, 0) << "a sheet entry has no face";
            EXPECT_EQ(c.frames[0], -1) << "its sheet is missing here";
        }
    }
}

// ---- Backgrounds, system pictures, sounds ----------------------------------

TEST(CatalogueTest, BackgroundsAndSystemPicturesLoadByName) {
    StoryFolder folder;
    // The gap between bg0 and bg3 shows that a missing picture neither stops the ones after it nor
    // shifts their places; both loaders still return 0.
    const char* present[] = {"resource/img/bg/bg0.png", "resource/img/bg/bg3.png",
                             "resource/img/system/message.png",
                             "resource/img/system/button_skip.png"};
    for (const char* path : present) {
        folder.Write(path, "");
        ASSERT_TRUE(WriteTestPng(folder.Path() + "/" + path, 8, 8,
                                 [](int, int) { return Opaque(0x102030); }));
    }
    EXPECT_EQ(LoadBackgroundImages(), 0);
    EXPECT_EQ(LoadSystemPictures(), 0);
    EXPECT_GT(BackgroundImages[0], 0);
    EXPECT_EQ(BackgroundImages[1], -1);
    EXPECT_EQ(BackgroundImages[2], -1);
    EXPECT_GT(BackgroundImages[3], 0);
    EXPECT_GT(MessageWindowImage, 0);
    EXPECT_EQ(NamePlateImage, -1);
    EXPECT_EQ(ButtonImages[ItemButton], -1);
    EXPECT_GT(ButtonImages[SkipButton], 0);
}

TEST(CatalogueTest, TracksLoadByTheirJapaneseNamesWithTheirLoopPositions) {
    StoryFolder folder;
    folder.Write(GameDescriptionPath, DemoDescription());
    std::string error;
    ASSERT_EQ(LoadGameDescription(&error), 0) << error;
    struct Track {
        std::string file;  // UTF-8, as on disk
        int loopMs;
    };
    std::vector<Track> tracks;
    for (const MusicTrack& t : Description.music) {
        const std::string path = platform::SjisToUtf8(t.path);
        // The path is converted first, so the name matches the file on disk. Without a slash,
        // rfind gives npos, npos + 1 wraps to 0 and the whole path is kept.
        tracks.push_back({path.substr(path.rfind('/') + 1), t.loopPositionMs});
    }
    // The expected names below come from the same description the loader reads, so they would
    // follow any change in it. These two fixed names pin the order and the conversion from
    // Shift-JIS.
    ASSERT_EQ(tracks[1].file, "BGM_y2_犯人はお前だ.ogg");
    ASSERT_EQ(tracks[7].file, "チャイム音.ogg");
    const char* effects[SoundEffectCount] = {"タイピングA.ogg", "タイピングB.ogg"};
    for (const auto& t : tracks) {
        folder.Write(std::string("resource/sound/") + t.file, "");
        ASSERT_TRUE(WriteTestOgg(folder.Path() + "/resource/sound/" + t.file, 0.2));
    }
    for (const char* e : effects) {
        folder.Write(std::string("resource/sound/") + e, "");
        ASSERT_TRUE(WriteTestOgg(folder.Path() + "/resource/sound/" + e, 0.1));
    }
    ASSERT_EQ(LoadSounds(), 0);
    // Taking the list also empties it, so each single play below is found alone, with a size of 1.
    platform::headless::TakePlayedSounds();
    // Needs at least BgmCount tracks in the description. Playing each handle shows which file it
    // really holds, so two swapped tracks would be caught even though both loaded.
    for (int k = 0; k < BgmCount; ++k) {
        SCOPED_TRACE(tracks[k].file);
        EXPECT_EQ(BgmTable[k].loopPositionMs, tracks[k].loopMs);
        ASSERT_GT(BgmTable[k].handle, 0);
        ASSERT_EQ(platform::PlaySound(BgmTable[k].handle, platform::PlayMode::Loop, true), 0);
        const auto played = platform::headless::TakePlayedSounds();
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].file, std::string("resource/sound/") + tracks[k].file);
        EXPECT_EQ(played[0].loopMs, tracks[k].loopMs) << "loop position set on the sound";
        // A looping track does not end by itself, so it is stopped before the next one plays.
        platform::StopSound(BgmTable[k].handle);
    }
    // The order of the effects array is part of the check: effect k must hold the k-th file.
    for (int k = 0; k < SoundEffectCount; ++k) {
        SCOPED_TRACE(effects[k]);
        ASSERT_GT(SoundEffects[k], 0);
        ASSERT_EQ(platform::PlaySound(SoundEffects[k], platform::PlayMode::Once, true), 0);
        const auto played = platform::headless::TakePlayedSounds();
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].file, std::string("resource/sound/") + effects[k]);
    }
}

}  // namespace
