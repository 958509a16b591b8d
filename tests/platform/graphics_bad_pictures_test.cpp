// Picture files the game cannot use: each is refused or left undrawn, the
// game goes on, and stderr names the file once, the first time.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/png_write.h"
#include "platform/prepared_frames.h"
#include "tests/platform/graphics_support.h"

namespace {

void PutBigEndian(std::string* out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<char>(v >> shift));
}

void PutChunk(std::string* out, const char* type, const std::string& data) {
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out->append(body);
    PutBigEndian(out, static_cast<uint32_t>(
                          crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// A PNG of black at 1 bit per pixel whose header claims w x h and whose data
// holds the first `rows` rows: a few hundred bytes can claim gigabytes.
std::string ClaimingPng(uint32_t w, uint32_t h, uint32_t rows = 16) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    PutBigEndian(&header, w);
    PutBigEndian(&header, h);
    header += std::string("\x01\x00\x00\x00\x00", 5);  // 1 bit, grey, deflate, no filter, not interlaced
    PutChunk(&png, "IHDR", header);
    std::vector<Bytef> data(rows * (1 + (w + 7) / 8), 0);
    std::vector<Bytef> packed(compressBound(static_cast<uLong>(data.size())));
    uLongf size = static_cast<uLongf>(packed.size());
    compress2(packed.data(), &size, data.data(), static_cast<uLong>(data.size()), 9);
    PutChunk(&png, "IDAT", std::string(reinterpret_cast<const char*>(packed.data()), size));
    PutChunk(&png, "IEND", "");
    return png;
}

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

struct BadFile {
    const char* what;
    std::function<void(const std::string& path)> make;
    bool loads;        // the header passes: the load gives a handle
    const char* says;  // what stderr says after the file's name; nullptr for nothing
    bool byFileReader = false;  // said as "kelm: PATH is ..." rather than "kelm: picture PATH: ..."
};

class BadPictures : public kelm_test::HeadlessScreen {};

TEST_F(BadPictures, EachIsRefusedOrUndrawnAndNamedOnce) {
    const std::vector<BadFile> cases = {
        {"30000x30000 in 110 bytes", [](const std::string& p) { Write(p, ClaimingPng(30000, 30000)); },
         false, "30000x30000 pixels, larger than a picture may be"},
        {"one row wider than the limit", [](const std::string& p) { Write(p, ClaimingPng(8193, 1)); }, false,
         "8193x1 pixels, larger than a picture may be"},
        {"sides within the limit, past the decoded budget",
         [](const std::string& p) { Write(p, ClaimingPng(8192, 2049)); }, false, "8192x2049 pixels"},
        {"as large as the game's largest sheet",
         [](const std::string& p) { Write(p, ClaimingPng(2772, 2400, 2400)); }, true, nullptr},
        {"missing", [](const std::string&) {}, false, "missing"},
        {"empty", [](const std::string& p) { Write(p, ""); }, false, "empty"},
        {"text", [](const std::string& p) { Write(p, "not a picture at all"); }, false, "not a PNG"},
        // What is no file at all is named by the file reader, for every kind of data alike.
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, false,
         "a folder, not a game file", true},
        {"a pipe, which would block the open", [](const std::string& p) { mkfifo(p.c_str(), 0600); }, false,
         "a named pipe, not a game file", true},
        {"cut short inside the header", [](const std::string& p) { kelm_test::WriteTruncatedPng(p, 64, 64); },
         false, "damaged"},
        {"picture data cut short", [](const std::string& p) { Write(p, ClaimingPng(64, 64, 16)); }, true,
         "damaged"},
    };
    int n = 0;
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Path("bad" + std::to_string(n++) + ".png");
        c.make(path);
        testing::internal::CaptureStderr();
        int picture = platform::LoadPicture(path.c_str());
        // Drawn twice and loaded again: still one line.
        for (int i = 0; i < 2; ++i) {
            platform::DrawPicture(0, 0, picture, false);
            platform::Flip();
        }
        int again = platform::LoadPicture(path.c_str());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(picture > 0, c.loads);
        EXPECT_EQ(again > 0, c.loads);
        const std::string line = !c.says          ? ""
                                 : c.byFileReader ? "kelm: " + path + " is " + c.says
                                                  : "kelm: picture " + path + ": " + c.says;
        if (c.says == nullptr) {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_EQ(said.rfind(line, 0), 0u) << said;
            EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
        }
        platform::ReleasePicture(picture);
        platform::ReleasePicture(again);
    }
    // The game goes on drawing.
    platform::ClearScreen();
    platform::DrawBox(0, 0, 10, 10, 0xFFFFFF, true);
    EXPECT_EQ(platform::headless::ReadPixel(5, 5), 0xFFFFFF);
}

// A sheet replaced by one frame of it: the grid cannot be cut, no frame is
// drawn, and the one line says what the grid needs, however often it loads.
TEST_F(BadPictures, ASheetSmallerThanItsGridIsNamedOnceWithTheSizeItNeeds) {
    const std::string path = Path("sheet.png");
    Write(path, ClaimingPng(396, 600, 600));
    testing::internal::CaptureStderr();
    int frames[18];
    EXPECT_EQ(platform::LoadDividedPicture(path.c_str(), 17, 6, 3, 396, 600, frames), -1);
    EXPECT_EQ(frames[0], -1);
    EXPECT_EQ(platform::LoadDividedPicture(path.c_str(), 17, 6, 3, 396, 600, frames), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "kelm: picture " + path + ": 396x600 is smaller than its grid of 6x3 frames of 396x600 (2376x1800); "
              "none of its frames is drawn\n");
}

// A sheet whose data stops in its lower frame: what is drawn and said
// depends only on the order of the draws. Once the damage is known, a frame
// not yet drawn stays undrawn.
TEST_F(BadPictures, DamageInASheetIsSaidByTheFirstDrawThatMeetsIt) {
    struct Order {
        const char* what;
        int first, second;  // frames: 0 above the damage, 1 across it
        bool firstDrawn, secondDrawn;
    };
    const Order orders[] = {
        {"the sound frame first", 0, 1, true, false},
        {"the damaged frame first", 1, 0, false, false},
    };
    int n = 0;
    for (const Order& order : orders) {
        SCOPED_TRACE(order.what);
        const std::string path = Path("cut" + std::to_string(n++) + ".png");
        Write(path, ClaimingPng(64, 128, 80));
        int frames[2];
        ASSERT_EQ(platform::LoadDividedPicture(path.c_str(), 2, 1, 2, 64, 64, frames), 0);
        testing::internal::CaptureStderr();
        bool drawn[2];
        for (int k : {order.first, order.second}) {
            // The frame is black: drawn, it shows on white.
            platform::ClearScreen();
            platform::DrawBox(0, 0, 64, 64, 0xFFFFFF, true);
            platform::DrawPicture(0, 0, frames[k], false);
            drawn[k] = platform::headless::ReadPixel(5, 5) == 0x000000;
            platform::Flip();
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(drawn[order.first], order.firstDrawn);
        EXPECT_EQ(drawn[order.second], order.secondDrawn);
        EXPECT_EQ(said, "kelm: picture " + path + ": damaged\n");
        platform::ReleasePicture(frames[0]);
        platform::ReleasePicture(frames[1]);
    }
}

// A sheet the game folder ships as its frames, with some of their files
// wrong: each such frame stays undrawn and its file is named once; the rest
// draw. Frame 0 is what every other frame is put together on: when its data
// is damaged, no frame draws.
TEST_F(BadPictures, APreparedSheetsBadFramesAreNamedAndTheRestDrawn) {
    const std::string sheet = Path("sheet.png");
    const std::string folder = platform::PreparedFramesFolder(sheet);
    std::filesystem::create_directory(folder);
    auto frame = [&](int k) { return platform::PreparedFramePath(sheet, k); };
    ASSERT_TRUE(kelm_test::WritePng(frame(0), 8, 8, std::vector<kelm_test::Argb>(64, 0xFF000000u)));
    const std::vector<unsigned char> red(4 * 4 * 3, 0);
    ASSERT_TRUE(platform::WritePng(frame(1), 4, 4, platform::PngFormat::Rgb, red.data(), platform::PngColours::Unmarked,
                                   {2, 2}));
    kelm_test::WriteTruncatedPng(frame(2), 4, 4);
    ASSERT_TRUE(platform::WritePng(frame(3), 4, 4, platform::PngFormat::Rgb, red.data(), platform::PngColours::Unmarked,
                                   {6, 1}));
    // frame 4 has no file
    int frames[5];
    ASSERT_EQ(platform::LoadDividedPicture(sheet.c_str(), 5, 5, 1, 8, 8, frames), 0);
    testing::internal::CaptureStderr();
    std::vector<bool> drawn;
    for (int round = 0; round < 2; ++round)
        for (int k = 0; k < 5; ++k) {
            platform::ClearScreen();
            platform::DrawBox(0, 0, 8, 8, 0xFFFFFF, true);
            platform::DrawPicture(0, 0, frames[k], false);
            if (round == 0) drawn.push_back(platform::headless::ReadPixel(0, 0) == 0x000000);
            platform::Flip();
        }
    EXPECT_EQ(drawn, (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "kelm: picture " + frame(2) + ": damaged\n"
              "kelm: picture " + frame(3) + ": its box of 4x4 at (6, 1) reaches past its frame of 8x8\n"
              "kelm: picture " + frame(4) + ": missing\n");
    for (int k : frames) platform::ReleasePicture(k);

    Write(frame(0), ClaimingPng(8, 8, 4));  // its data stops after four rows
    ASSERT_EQ(platform::LoadDividedPicture(sheet.c_str(), 2, 2, 1, 8, 8, frames), 0);
    testing::internal::CaptureStderr();
    for (int k : {1, 0}) {
        platform::ClearScreen();
        platform::DrawBox(0, 0, 8, 8, 0xFFFFFF, true);
        platform::DrawPicture(0, 0, frames[k], false);
        EXPECT_EQ(platform::headless::ReadPixel(4, 4), 0xFFFFFF) << "frame " << k << " drawn";
        platform::Flip();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "kelm: picture " + frame(0) + ": damaged\n");
}

// A damaged picture asked for ahead is not made and not named then: its
// draw names it, once, as if it had never been asked for.
TEST_F(BadPictures, DamageInAPictureAskedForAheadIsSaidByItsDraw) {
    const std::string path = Path("cut.png");
    Write(path, ClaimingPng(64, 64, 16));
    const int picture = platform::LoadPicture(path.c_str());
    ASSERT_GT(picture, 0);
    testing::internal::CaptureStderr();
    platform::PreparePicture(picture);
    platform::headless::DecodeComingPictures();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    testing::internal::CaptureStderr();
    for (int i = 0; i < 2; ++i) {
        platform::DrawPicture(0, 0, picture, false);
        platform::Flip();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "kelm: picture " + path + ": damaged\n");
}

}  // namespace
