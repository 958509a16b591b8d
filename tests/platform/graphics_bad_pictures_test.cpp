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

// A sheet whose data stops in its lower frame: the worker finds the damage
// before any draw, yet what is drawn and said depends only on the order of
// the draws, as without preparing. Once the damage is known, a frame not yet
// drawn stays undrawn, even one the worker had finished.
TEST_F(BadPictures, DamageFoundWhilePreparingIsSaidByTheDrawAsBefore) {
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
        for (bool prepared : {false, true}) {
            SCOPED_TRACE(std::string(order.what) + (prepared ? ", prepared" : ", not prepared"));
            const std::string path = Path("cut" + std::to_string(n++) + ".png");
            Write(path, ClaimingPng(64, 128, 80));
            int frames[2];
            ASSERT_EQ(platform::LoadDividedPicture(path.c_str(), 2, 1, 2, 64, 64, frames), 0);
            if (prepared) {
                platform::PreparePicture(frames[0]);
                platform::PreparePicture(frames[1]);
                platform::headless::WaitForPreparedPictures();
            }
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
}

}  // namespace
