// Our UTF-8 to UTF-16 conversion for Windows' file names, checked on every
// system: it is plain C++.
#include "platform/windows/wide_text.h"

#include <gtest/gtest.h>

namespace {

using platform::windows::Utf16ToUtf8;
using platform::windows::Utf8ToUtf16;

TEST(WideText, ConvertsEachLengthOfSequenceBothWays) {
    struct Case {
        const char* utf8;
        std::u16string utf16;
    } cases[] = {
        {"", u""},
        {"save/savedata.dat", u"save/savedata.dat"},
        {"C:/Users/\xe5\xb1\xb1\xe7\x94\xb0/Desktop/Kelm", u"C:/Users/\u5c71\u7530/Desktop/Kelm"},  // 山田
        {"caf\xc3\xa9", u"caf\u00e9"},
        {"\xef\xbf\xbd", u"\ufffd"},
        {"\xf0\x9f\x94\x94", u"\U0001F514"},  // a bell, outside the BMP: a surrogate pair
        {"\xf4\x8f\xbf\xbf", u"\U0010FFFF"},
    };
    for (const Case& c : cases) {
        std::u16string wide = u"left over";
        EXPECT_TRUE(Utf8ToUtf16(c.utf8, &wide)) << c.utf8;
        EXPECT_EQ(wide, c.utf16) << c.utf8;
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
    }
}

TEST(WideText, RefusesBytesThatAreNotUtf8) {
    const char* bad[] = {
        "\x82\xa0",            // あ in Shift-JIS: a path must never be read as the local code page
        "\xc0\xaf",            // an overlong '/', the classic way past a path check
        "\xe0\x80\xaf",        // overlong in three bytes
        "\xed\xa0\x80",        // a surrogate written as UTF-8
        "\xf4\x90\x80\x80",    // past U+10FFFF
        "\xe5\xb1",            // cut short at the end
        "\xe5" "a" "\xb1",     // a continuation byte missing in the middle
        "\xff",
        "\x80",
    };
    for (const char* b : bad) {
        std::u16string wide = u"left over";
        EXPECT_FALSE(Utf8ToUtf16(std::string("dir/") + b, &wide)) << testing::PrintToString(b);
        EXPECT_TRUE(wide.empty());
    }
}

TEST(WideText, ShowsAnUnpairedSurrogateAsTheReplacementCharacter) {
    EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', char16_t(0xd800), u'b'}), "a\xef\xbf\xbd" "b");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xdc00)}), "\xef\xbf\xbd");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xd83d)}), "\xef\xbf\xbd");
}

}  // namespace
