// The .dft reader: a good file reads back glyph by glyph, and a damaged one
// is refused before any read can leave the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/font_file.h"

namespace {

struct TestGlyph {
    uint16_t code;
    uint8_t width, height;
    int8_t left, top;
    uint8_t advance;
};

// A small font in our format, built here byte by byte so that the reader is
// checked against the layout rather than against the baker's writer.
std::vector<uint8_t> BuildFont(const std::vector<TestGlyph>& glyphs, int lineHeight = 20,
                               int ascent = 17) {
    std::vector<uint8_t> table, coverage;
    auto put16 = [](std::vector<uint8_t>* v, unsigned x) {
        v->push_back(static_cast<uint8_t>(x));
        v->push_back(static_cast<uint8_t>(x >> 8));
    };
    auto put32 = [](std::vector<uint8_t>* v, uint32_t x) {
        for (int s = 0; s < 32; s += 8) v->push_back(static_cast<uint8_t>(x >> s));
    };
    for (const TestGlyph& g : glyphs) {
        put16(&table, g.code);
        table.push_back(g.width);
        table.push_back(g.height);
        table.push_back(static_cast<uint8_t>(g.left));
        table.push_back(static_cast<uint8_t>(g.top));
        table.push_back(g.advance);
        table.push_back(0);
        put32(&table, static_cast<uint32_t>(coverage.size()));
        // Each glyph's coverage counts up from its code's low byte, so a test
        // can tell whose bytes it was given.
        for (int i = 0; i < g.width * g.height; ++i)
            coverage.push_back(static_cast<uint8_t>((g.code & 0xFF) + i));
    }
    std::vector<uint8_t> file = {'K', 'E', 'L', 'M', 'D', 'F', 'T', '1'};
    put16(&file, static_cast<unsigned>(lineHeight));
    put16(&file, static_cast<unsigned>(ascent));
    put32(&file, static_cast<uint32_t>(glyphs.size()));
    put32(&file, static_cast<uint32_t>(coverage.size()));
    put32(&file, 0);
    file.insert(file.end(), table.begin(), table.end());
    file.insert(file.end(), coverage.begin(), coverage.end());
    return file;
}

const std::vector<TestGlyph> kGlyphs = {
    {'A', 3, 4, 1, 5, 7},
    {0xB1, 2, 2, -2, -3, 9},    // half-width katakana, negative offsets
    {0x8140, 0, 0, 0, 0, 14},   // the full-width space: no ink, only width
    {0x88EA, 4, 3, 0, 2, 15},
};
constexpr size_t kHeader = 24, kEntry = 12;

class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/kelm-font-XXXXXX";
        if (mkdtemp(pattern)) path_ = pattern;
    }
    ~TempDir() {
        if (!path_.empty()) std::system(("rm -rf '" + path_ + "'").c_str());
    }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        const std::string file = path_ + "/" + name;
        FILE* f = std::fopen(file.c_str(), "wb");
        if (f) {
            if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        return file;
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void Poke32(std::vector<uint8_t>* bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) (*bytes)[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

TEST(FontFile, ReadsEveryFieldOfEveryGlyph) {
    TempDir dir;
    const std::vector<uint8_t> bytes = BuildFont(kGlyphs, 21, 18);
    platform::FontFile font;
    ASSERT_TRUE(font.Load(dir.Write("good.dft", bytes).c_str()));
    EXPECT_EQ(font.lineHeight(), 21);
    EXPECT_EQ(font.ascent(), 18);
    for (const TestGlyph& want : kGlyphs) {
        SCOPED_TRACE(testing::Message() << "code " << std::hex << want.code);
        const platform::FontGlyph* g = font.Find(want.code);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->code, want.code);
        EXPECT_EQ(g->width, want.width);
        EXPECT_EQ(g->height, want.height);
        EXPECT_EQ(g->left, want.left);
        EXPECT_EQ(g->top, want.top);
        EXPECT_EQ(g->advance, want.advance);
        for (int i = 0; i < want.width * want.height; ++i)
            EXPECT_EQ(g->coverage[i], static_cast<uint8_t>((want.code & 0xFF) + i)) << "byte " << i;
    }
    for (uint16_t absent : {0x20, 0x42, 0x8141, 0x88E9, 0xFFFF}) {
        EXPECT_EQ(font.Find(absent), nullptr) << std::hex << absent;
    }
}

TEST(FontFile, MissingFileFailsQuietly) {
    TempDir dir;
    platform::FontFile font;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(font.Load((dir.path() + "/absent.dft").c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // A folder in a font's place is refused, and said so in one line.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(font.Load(dir.path().c_str()));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST(FontFile, OtherFormatSaysSoInOneLine) {
    TempDir dir;
    const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                      'I', 'H', 'D', 'R', 0, 0, 0, 1, 0, 0, 0, 1, 8, 6};
    platform::FontFile font;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(font.Load(dir.Write("picture.png", png).c_str()));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("picture.png"), std::string::npos) << err;
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "expected exactly one line: " << err;
}

// Every prefix of a good file is refused; run under AddressSanitizer this
// also shows that no read strays past the bytes that are there.
TEST(FontFile, RefusesEveryTruncation) {
    TempDir dir;
    const std::vector<uint8_t> bytes = BuildFont(kGlyphs);
    testing::internal::CaptureStderr();
    for (size_t length = 0; length < bytes.size(); ++length) {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(length));
        platform::FontFile font;
        EXPECT_FALSE(font.Load(dir.Write("cut.dft", cut).c_str())) << "length " << length;
    }
    testing::internal::GetCapturedStderr();
}

TEST(FontFile, RefusesDamagedTables) {
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>*)> damage;
    };
    const size_t lastEntry = kHeader + (kGlyphs.size() - 1) * kEntry;
    const Case cases[] = {
        {"wrong magic", [](auto* b) { (*b)[7] = '2'; }},
        {"zero line height", [](auto* b) { (*b)[8] = (*b)[9] = 0; }},
        {"more glyphs than the table holds", [](auto* b) { Poke32(b, 12, kGlyphs.size() + 1); }},
        // count * 12 wraps round to a small number in 32 bits
        {"glyph count that overflows", [](auto* b) { Poke32(b, 12, 0x15555556u); }},
        {"coverage area longer than the file", [](auto* b) { Poke32(b, 16, 1000); }},
        {"coverage area shorter than the file", [](auto* b) { Poke32(b, 16, 3); }},
        {"a byte of junk at the end", [](auto* b) { b->push_back(0); }},
        {"offset past the coverage area",
         [=](auto* b) { Poke32(b, lastEntry + 8, 0xFFFFFFF0u); }},
        {"bitmap running past the coverage area",
         [=](auto* b) { (*b)[lastEntry + 2] = 200; }},
        {"codes out of order",
         [](auto* b) { std::swap((*b)[kHeader + kEntry], (*b)[kHeader]); }},
        {"a code twice", [](auto* b) {
             (*b)[kHeader + 3 * kEntry] = (*b)[kHeader + 2 * kEntry];
             (*b)[kHeader + 3 * kEntry + 1] = (*b)[kHeader + 2 * kEntry + 1];
         }},
    };
    TempDir dir;
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = BuildFont(kGlyphs);
        c.damage(&bytes);
        platform::FontFile font;
        // A good load first: a refused file must also leave nothing behind.
        ASSERT_TRUE(font.Load(dir.Write("good.dft", BuildFont(kGlyphs)).c_str()));
        testing::internal::CaptureStderr();
        EXPECT_FALSE(font.Load(dir.Write("bad.dft", bytes).c_str())) << c.what;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.what << ": " << err;
        EXPECT_EQ(font.Find('A'), nullptr) << c.what;
    }
}

TEST(FontFile, MeasuresTextWithMissingCharactersAtHalfAndFullWidth) {
    TempDir dir;
    platform::FontFile font;
    ASSERT_TRUE(font.Load(dir.Write("m.dft", BuildFont(kGlyphs)).c_str()));
    // The full-width space is 14 wide, so a character the font lacks moves
    // the pen 7 (single byte) or 14 (double byte).
    const struct {
        const char* text;
        int width;
    } cases[] = {
        {"", 0},
        {"A", 7},
        {"AA", 14},
        {"\xB1", 9},
        {"\x88\xEA", 15},
        {"\x81\x40", 14},
        {"B", 7},
        {"\x80", 7},
        {"\x88\x9F", 14},
        {"A\x88", 7},  // a lead byte cut off by the terminator counts for nothing
        {"A\x88\xEA\xB1", 31},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::MeasureText(font, c.text), c.width) << c.text;
}

TEST(FontFile, CutLeadByteEndsTheTextWithoutReadingPastIt) {
    // Exactly as long as the string, so a read of the byte after the
    // terminator is caught by AddressSanitizer.
    const char text[] = "A\x88";
    auto heap = std::make_unique<char[]>(sizeof text);
    std::memcpy(heap.get(), text, sizeof text);
    uint16_t code = 0;
    EXPECT_EQ(platform::NextSjisCharacter(heap.get(), &code), 1);
    EXPECT_EQ(code, 'A');
    EXPECT_EQ(platform::NextSjisCharacter(heap.get() + 1, &code), 0);
    EXPECT_EQ(platform::NextSjisCharacter("\xE0\x40", &code), 2);
    EXPECT_EQ(code, 0xE040);
    EXPECT_EQ(platform::NextSjisCharacter("\xDF", &code), 1);  // half-width, not a lead byte
    EXPECT_EQ(code, 0xDF);
}

// The fonts the build bakes into the game folder, where the tests run.
TEST(BakedFont, HasTheCharactersTheGameShows) {
    for (const char* path : {"resource/azuki.dft", "resource/default.dft"}) {
        SCOPED_TRACE(path);
        platform::FontFile font;
        ASSERT_TRUE(font.Load(path));
        EXPECT_GT(font.lineHeight(), 0);
        auto hasInk = [&](uint16_t code) {
            const platform::FontGlyph* g = font.Find(code);
            if (!g || g->advance == 0) return false;
            for (int i = 0; i < g->width * g->height; ++i)
                if (g->coverage[i] != 0) return true;
            return false;
        };
        // バックログ, 文, 空, the half-width ｱ and the ideographic iteration mark 々
        for (uint16_t code : {0x836F, 0x8362, 0x834E, 0x838D, 0x834F, 0x95B6, 0x8BF3, 0xB1, 0x8158})
            EXPECT_TRUE(hasInk(code)) << std::hex << code;
        for (uint16_t c = 0x21; c <= 0x7E; ++c) EXPECT_TRUE(hasInk(c)) << "ASCII " << char(c);
        const platform::FontGlyph* space = font.Find(' ');
        ASSERT_NE(space, nullptr);
        EXPECT_GT(space->advance, 0);
        // The user-defined area has no glyphs in any font we bake from.
        EXPECT_EQ(font.Find(0xF040), nullptr);
    }
}

}  // namespace
