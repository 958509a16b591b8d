// Byte-wise file reading and the Shift-JIS names the game passes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sjis.h"
#include "tests/platform/graphics_support.h"

namespace {

// Checks reading of files through integer handles, and the conversion of names between Shift-JIS
// and UTF-8. The fixture's tests write a file, open it by path and read it by byte or by block; 0
// from the open means failure. A byte read gives -1 at the end, while a block read gives 0 there
// and -1 when it is refused. The last two tests call the converters directly and need no screen.
class Files : public kelm_test::HeadlessScreen {
protected:
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // a test opens it. Binary mode keeps the bytes as given.
    void Write(const std::string& utf8Name, const std::string& bytes) {
        std::ofstream(Path(utf8Name), std::ios::binary) << bytes;
    }
};

// 0 and 255 must not be mistaken for the end.
TEST_F(Files, ReadsEveryByteThenMinusOneAtTheEnd) {
    // The length is given because the first byte is zero, which would end a plain C string at
    // once. The literal is split because the a would otherwise be read as another hex digit of
    // \xFF.
    Write("data.bin", std::string("\x00\xFF" "a\n", 4));
    int f = platform::FileOpen(Path("data.bin").c_str());
    ASSERT_NE(f, 0);
    for (int expected : {0x00, 0xFF, int{'a'}, int{'\n'}, -1, -1}) EXPECT_EQ(platform::FileReadByte(f), expected);
    platform::FileClose(f);
    EXPECT_EQ(platform::FileReadByte(f), -1) << "a closed handle reads nothing";
}

TEST_F(Files, EmptyFileIsAtItsEndAtOnce) {
    Write("empty.dat", "");
    int f = platform::FileOpen(Path("empty.dat").c_str());
    ASSERT_NE(f, 0);
    EXPECT_EQ(platform::FileReadByte(f), -1);
    platform::FileClose(f);
}

TEST_F(Files, MissingFileAndBadHandles) {
    EXPECT_EQ(platform::FileOpen(Path("missing.dat").c_str()), 0);
    EXPECT_EQ(platform::FileOpen(nullptr), 0);
    for (int handle : {-1, 0, 99999}) {
        EXPECT_EQ(platform::FileReadByte(handle), -1);
        // Nothing is checked here beyond the close of a handle that was never opened returning
        // normally.
        platform::FileClose(handle);
    }
}

// Block reads carry on from the byte reads and the other way round, across
// the read-ahead (64 KiB) and with requests both smaller and larger than it.
TEST_F(Files, BlockReadsAndByteReadsShareOnePosition) {
    std::string bytes;
    // The low byte of i * 7 repeats every 256 bytes; i / 251 shifts it, so a block read from the
    // wrong place shows. Byte 0 is 0, but byte 256 is 1792 + 1, stored as 1.
    for (int i = 0; i < 200 * 1024; ++i) bytes += static_cast<char>(i * 7 + i / 251);
    Write("big.bin", bytes);
    int f = platform::FileOpen(Path("big.bin").c_str());
    ASSERT_NE(f, 0);
    std::string read;
    std::vector<unsigned char> block(100 * 1024);
    // With full reads and one byte after each, 173416 bytes are gone after the request for 5, so
    // the 64 KiB request meets the end with 31384 left and the last two get 0.
    for (int size : {1, 3, 1000, 0, 70000, 100 * 1024, 5, 64 * 1024, 100 * 1024, 100 * 1024}) {
        const int got = platform::FileRead(f, block.data(), size);
        ASSERT_GE(got, 0) << size;
        ASSERT_LE(got, size);
        read.append(reinterpret_cast<const char*>(block.data()), static_cast<size_t>(got));
        const int byte = platform::FileReadByte(f);
        if (byte >= 0) read += static_cast<char>(byte);
    }
    // A block read may return fewer bytes than asked, so whatever is left is drained before
    // comparing.
    for (int got; (got = platform::FileRead(f, block.data(), 4096)) > 0;)
        read.append(reinterpret_cast<const char*>(block.data()), static_cast<size_t>(got));
    EXPECT_TRUE(read == bytes) << "read " << read.size() << " of " << bytes.size() << " bytes";
    EXPECT_EQ(platform::FileRead(f, block.data(), 10), 0) << "at the end";
    EXPECT_EQ(platform::FileReadByte(f), -1);
    platform::FileClose(f);
    EXPECT_EQ(platform::FileRead(f, block.data(), 10), -1) << "a closed handle";
}

TEST_F(Files, BlockReadRefusesBadArguments) {
    Write("data.bin", "abc");
    int f = platform::FileOpen(Path("data.bin").c_str());
    ASSERT_NE(f, 0);
    unsigned char buffer[4];
    EXPECT_EQ(platform::FileRead(f, nullptr, 4), -1);
    EXPECT_EQ(platform::FileRead(f, buffer, -1), -1);
    for (int handle : {-1, 0, 99999}) EXPECT_EQ(platform::FileRead(handle, buffer, 4), -1);
    EXPECT_EQ(platform::FileRead(f, buffer, 4), 3) << "the refusals moved nothing";
    platform::FileClose(f);
}

// Two files open at once keep their own positions.
TEST_F(Files, OpenFilesReadIndependently) {
    Write("a.txt", "ab");
    Write("b.txt", "xy");
    int a = platform::FileOpen(Path("a.txt").c_str());
    int b = platform::FileOpen(Path("b.txt").c_str());
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    ASSERT_NE(a, b);
    EXPECT_EQ(platform::FileReadByte(a), 'a');
    EXPECT_EQ(platform::FileReadByte(b), 'x');
    EXPECT_EQ(platform::FileReadByte(a), 'b');
    platform::FileClose(a);
    EXPECT_EQ(platform::FileReadByte(b), 'y');
    platform::FileClose(b);
}

// "テスト" and "表" (whose second byte is 0x5C, a backslash in ASCII) given
// as Shift-JIS open the UTF-8 names on disk.
TEST_F(Files, ShiftJisNamesOpen) {
    Write("テスト.txt", "T");
    Write("表.txt", "H");
    struct Case {
        const char* sjisName;
        int firstByte;
    } cases[] = {{"\x83\x65\x83\x58\x83\x67.txt", 'T'}, {"\x95\x5C.txt", 'H'}};
    for (const Case& c : cases) {
        std::string path = Path("") + c.sjisName;
        int f = platform::FileOpen(path.c_str());
        ASSERT_NE(f, 0) << platform::SjisToUtf8(c.sjisName);
        EXPECT_EQ(platform::FileReadByte(f), c.firstByte);
        platform::FileClose(f);
    }
}

// A lead byte needs a trail byte, so one at the end of the string is dropped, while a byte with no
// mapping becomes U+FFFD, the three bytes EF BF BD.
TEST(Sjis, ConvertsToUtf8) {
    struct Case {
        const char* what;
        const char* sjis;
        const char* utf8;
    } cases[] = {
        {"ASCII", "NO.3", "NO.3"},
        {"double-byte", "\x83\x6F\x83\x62\x83\x4E\x83\x8D\x83\x4F", "バックログ"},
        {"half-width katakana", "\xB1\xDD", "ｱﾝ"},
        {"trail byte 0x5C", "\x95\x5C", "表"},
        {"lead byte cut off at the end", "a\x83", "a"},
        {"byte with no mapping", "a\xA0" "b", "a\xEF\xBF\xBD" "b"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::SjisToUtf8(c.sjis), c.utf8) << c.what;
}

TEST(Sjis, ConvertsFromUtf8AndRefusesWhatHasNoShiftJisForm) {
    std::string sjis;
    ASSERT_TRUE(platform::Utf8ToSjis("設定画面です。", &sjis));
    EXPECT_EQ(platform::SjisToUtf8(sjis.c_str()), "設定画面です。");
    EXPECT_FALSE(platform::Utf8ToSjis("\xF0\x9F\x98\x80", &sjis)) << "an emoji";
}

}  // namespace
