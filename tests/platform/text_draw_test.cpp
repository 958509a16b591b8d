// Text on the headless back buffer: what each kind of character draws, and
// what a cut or missing character must not draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"

namespace {

using platform::Colour;

// Colours are packed as 0xRRGGBB, the form in which the pixels are compared below.
constexpr Colour kWhite = 0xFFFFFF;
// Where the tests draw: clear of the debug text in the top-left corner.
constexpr int kX = 100, kY = 200;
// The area read back starts 8 pixels left of and above the pen, so ink with a small negative
// offset is seen too. One render is 408 by 48 pixels, 19584 values.
constexpr int kAreaW = 400, kAreaH = 40;

class TextDraw : public testing::Test {
protected:
    // Runs once for the suite: headless mode must be on before Start, and the tests share the one
    // font handle loaded here.
    static void SetUpTestSuite() {
        platform::headless::Enable();
        ASSERT_EQ(platform::Start(), 0);
        mainFont = platform::LoadFontFile("resource/azuki.dft", 0);
        ASSERT_GT(mainFont, 0) << "the build bakes resource/azuki.dft into the game folder";
    }
    static void TearDownTestSuite() { platform::Shutdown(); }
    // The blend mode outlives a test, so it is reset here in case an earlier test left another one
    // set.
    void SetUp() override {
        platform::SetBlendMode(platform::Blend::None, 255);
        platform::ClearScreen();
    }

    // The pixels of the test area after `draw` has run on a cleared screen.
    template <typename Draw>
    static std::vector<long> Render(Draw draw) {
        // Clearing first makes each result depend on its own draw alone, which is what lets two
        // renders be compared with ==.
        platform::ClearScreen();
        draw();
        std::vector<long> pixels;
        // Row by row, so the pen position (100, 200) lands at index 8 * 408 + 8 = 3272.
        for (int y = kY - 8; y < kY + kAreaH; ++y)
            for (int x = kX - 8; x < kX + kAreaW; ++x) pixels.push_back(platform::headless::ReadPixel(x, y));
        return pixels;
    }
    static std::vector<long> RenderText(const char* sjis, Colour colour = kWhite) {
        return Render([&] { platform::DrawText(kX, kY, sjis, colour, mainFont); });
    }
    // Counts the pixels that are not black, the background colour, so black text would count as no
    // ink.
    static int Ink(const std::vector<long>& pixels) {
        int n = 0;
        for (long p : pixels) n += p != 0;
        return n;
    }

    static int mainFont;
};
int TextDraw::mainFont = -1;

TEST_F(TextDraw, EveryKindOfCharacterDrawsInk) {
    const struct {
        const char* what;
        const char* sjis;
    } cases[] = {
        {"ASCII", "Kelm 42"},
        {"half-width katakana", "\xB1\xB2\xB3"},      // ｱｲｳ
        {"double-byte kana", "\x83\x6F\x83\x62\x83\x4E\x83\x8D\x83\x4F"},  // バックログ
        {"double-byte kanji", "\x95\xB6\x8B\xF3"},    // 文空
        {"trail byte 0x5C", "\x95\x5C"},              // 表, whose trail byte is a backslash
    };
    for (const auto& c : cases) EXPECT_GT(Ink(RenderText(c.sjis)), 10) << c.what;
}

TEST_F(TextDraw, CutLeadByteDrawsNothing) {
    const struct {
        const char* cut;
        const char* whole;
    } cases[] = {
        {"AB\x88", "AB"},
        {"\x95\xB6\x88", "\x95\xB6"},
        {"\xB1\xE0", "\xB1"},
        {"\x88", ""},
    };
    // The whole image is compared, so a substitute mark or a stray pixel from the cut byte would
    // fail. In the last pair both must be blank.
    for (const auto& c : cases) {
        const std::vector<long> whole = RenderText(c.whole);
        EXPECT_EQ(RenderText(c.cut), whole) << "cut string " << c.whole << "+lead";
    }
    EXPECT_GT(Ink(RenderText("AB")), 0) << "comparing two blank screens would prove nothing";
}

// A character the font lacks moves the pen on and draws nothing: half the
// width of the full-width space for a single byte, the whole width for a
// double byte (the user-defined area 0xF040.. has no glyphs).
TEST_F(TextDraw, MissingCharacterAdvancesWithoutInk) {
    // The literal is split because A is a hex digit: unsplit, \x40A would be read as one escape.
    const std::vector<long> spaced = RenderText("A\x81\x40" "A");
    EXPECT_EQ(RenderText("A\xF0\x40" "A"), spaced);
    // 0x80 is a single byte, not a lead byte, so this is two missing characters; with a 14 pixel
    // space each moves the pen 7.
    EXPECT_EQ(RenderText("A\x80\x80" "A"), spaced) << "two half widths make one full width";
    EXPECT_NE(RenderText("AA"), spaced) << "the space must actually move the second A";
}

TEST_F(TextDraw, TextTakesItsColour) {
    const std::vector<long> red = RenderText("\x95\xB6", platform::MakeColour(255, 0, 0));
    ASSERT_GT(Ink(red), 10);
    // Edge pixels are darker reds. With green and blue at zero, comparing whole values compares
    // the red byte alone.
    long brightest = 0;
    for (long p : red) {
        EXPECT_EQ(p & 0x00FFFF, 0) << std::hex << p;
        if (p > brightest) brightest = p;
    }
    EXPECT_EQ(brightest, 0xFF0000) << "fully covered pixels show the colour itself";
}

TEST_F(TextDraw, TextFollowsTheBlendMode) {
    platform::SetBlendMode(platform::Blend::Alpha, 128);
    const std::vector<long> half = RenderText("\x95\xB6");
    platform::SetBlendMode(platform::Blend::None, 255);
    long brightest = 0;
    // White text has equal channels, so the lowest byte stands for the grey level: 255 * 128 / 255
    // = 128, with 8 allowed either way for rounding.
    for (long p : half) brightest = std::max(brightest, p & 0xFF);
    EXPECT_GE(brightest, 120);
    EXPECT_LE(brightest, 136) << "white at opacity 128 over black is mid-grey";
}

TEST_F(TextDraw, FormattedTextMatchesThePlainText) {
    const std::vector<long> plain = RenderText("NO.5 \x83\x6F");
    // The two Shift-JIS bytes passed through %s must reach the drawing unchanged. The lambda needs
    // no capture, since mainFont is static.
    EXPECT_EQ(Render([] { platform::DrawFormatText(kX, kY, kWhite, mainFont, "NO.%d %s", 5, "\x83\x6F"); }),
              plain);
    const std::vector<long> plainDefault =
        Render([] { platform::DrawTextDefault(kX, kY, "NO.7", kWhite); });
    EXPECT_GT(Ink(plainDefault), 10) << "the default font comes from resource/default.dft";
    EXPECT_EQ(Render([] { platform::DrawFormatTextDefault(kX, kY, kWhite, "NO.%d", 7); }),
              plainDefault);
    EXPECT_NE(plainDefault, Render([] { platform::DrawText(kX, kY, "NO.7", kWhite, mainFont); }))
        << "the default font is the smaller one";
}

TEST_F(TextDraw, FormattedTextIsCutAt1023Bytes) {
    const std::string longText(2000, 'W');
    // The area begins 20092 pixels right of the pen, so 1023 letters reach it only if each is
    // wider than about 19.6 pixels; all 2000 would need little more than 10.
    const std::vector<long> drawn = Render(
        [&] { platform::DrawFormatText(-20000, kY, kWhite, mainFont, "%s%s", longText.c_str(), "\x95\xB6"); });
    // Nothing to see at this x; the point is that it neither crashes nor
    // runs past the buffer (AddressSanitizer builds check the latter).
    EXPECT_EQ(Ink(drawn), 0);
}

TEST_F(TextDraw, BadFontHandlesDrawNothing) {
    // Shows that the string has ink with a good handle, so the zeros below come from the handle.
    ASSERT_GT(Ink(RenderText("Kelm \x95\xB6")), 0);
    for (int handle : {-1, 0, 9999}) {
        EXPECT_EQ(Ink(Render([&] { platform::DrawText(kX, kY, "Kelm \x95\xB6", kWhite, handle); })), 0)
            << "handle " << handle;
        EXPECT_EQ(Ink(Render([&] { platform::DrawFormatText(kX, kY, kWhite, handle, "%d", 1); })), 0)
            << "handle " << handle;
    }
}

TEST_F(TextDraw, FontFilesThatCannotBeUsedGiveMinusOne) {
    // A writable array, because mkdtemp replaces the X's in place.
    char dir[] = "/tmp/kelm-text-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    // The extension is right and only the content is wrong, so the refusal must come from reading
    // the file.
    const std::string other = std::string(dir) + "/notes.dft";
    FILE* f = std::fopen(other.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("these are not glyphs\n", f);
    std::fclose(f);

    testing::internal::CaptureStderr();
    EXPECT_EQ(platform::LoadFontFile((std::string(dir) + "/absent.dft").c_str(), 0), -1);
    const std::string quiet = testing::internal::GetCapturedStderr();
    EXPECT_EQ(quiet, "") << "a missing font is not reported";

    // A second capture can start only because the first was ended by GetCapturedStderr.
    testing::internal::CaptureStderr();
    EXPECT_EQ(platform::LoadFontFile(other.c_str(), 0), -1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("notes.dft"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    std::system(("rm -rf '" + std::string(dir) + "'").c_str());
}

}  // namespace
