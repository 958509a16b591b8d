/*
 * Makes test media and game data from code, with no sample files needed. The picture and the sound
 * are built whole in memory, then written to the given path, and false reports a failure. The demo
 * description is returned as Shift-JIS bytes instead, and the caller writes it where the loader
 * looks. The functions share no state, so they can be called in any order.
 */
#include "tests/story/media_files.h"

#include "platform/sjis.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/png_write.h"
#include "tools/ogg/ogg_encoder.h"

bool WriteTestPng(const std::string& path, int width, int height,
                  const std::function<uint32_t(int x, int y)>& colour) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t c = colour(x, y);
            // Rows are packed without padding, four bytes a pixel: with a width of 10, pixel (2,
            // 1) starts at byte (1 * 10 + 2) * 4 = 48.
            unsigned char* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            // Each store keeps the low eight bits, so 0x11223344 becomes 11 22 33 44 whatever the
            // byte order of the host.
            p[0] = c >> 24;
            p[1] = c >> 16;
            p[2] = c >> 8;
            p[3] = c;
        }
    }
    return platform::WritePng(path, width, height, platform::PngFormat::Rgba, pixels.data());
}

bool WriteTestOgg(const std::string& path, double seconds) {
    constexpr int kRate = 44100;
    std::vector<float> samples(static_cast<size_t>(seconds * kRate));
    // A step of 0.05 radians a sample at 44100 samples a second gives a tone of about 351 Hz, at a
    // tenth of full scale.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.1f * std::sin(static_cast<float>(i) * 0.05f);
    const std::vector<unsigned char> bytes = ogg::EncodeVorbis(samples, 1, kRate, 0.1f, 1);
    // Checked before the file is opened, so a failed encoding leaves any file already at the path
    // untouched.
    if (bytes.empty()) return false;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // fclose stands first so that it runs even after a short write. It also flushes the buffer, so
    // a write that fails only then is still reported.
    return std::fclose(out) == 0 && written;
}

std::string DemoDescription() {
    // The end record must match the list: header, caption, 11 characters, 27 expressions and 8
    // tracks make 48. Characters 0 to 3 are faces and must keep zero frames and grid.
    const char* utf8 =
        "kelm-game,1,,,0,0,0\n"
        "caption,0,Kelm,,0,0,0\n"
        "character,0,茜,resource/img/character/ako_f.png,0,0,0\n"
        "character,1,空,resource/img/character/bko_f.png,0,0,0\n"
        "character,2,文,resource/img/character/ane_f.png,0,0,0\n"
        "character,3,悟,resource/img/character/joshu_f.png,0,0,0\n"
        "character,4,茜,resource/img/character/ako.png,17,6,3\n"
        "character,5,文,resource/img/character/onee.png,17,6,3\n"
        "character,6,文,resource/img/character/oneey.png,5,5,1\n"
        "character,7,空,resource/img/character/bko.png,17,6,3\n"
        "character,8,悟,resource/img/character/joshu.png,27,7,4\n"
        "character,9,渚,resource/img/character/cko.png,12,4,3\n"
        "character,10,朧,resource/img/character/dko.png,1,1,1\n"
        "expression,0,calm,,0,0,0\n"
        "expression,1,smile,,0,0,0\n"
        "expression,2,laugh,,0,0,0\n"
        "expression,3,surprised,,0,0,0\n"
        "expression,4,angry,,0,0,0\n"
        "expression,5,sad,,0,0,0\n"
        "expression,6,worried,,0,0,0\n"
        "expression,7,thinking,,0,0,0\n"
        "expression,8,embarrassed,,0,0,0\n"
        "expression,9,suspicious,,0,0,0\n"
        "expression,10,determined,,0,0,0\n"
        "expression,11,crying,,0,0,0\n"
        "expression,12,shocked,,0,0,0\n"
        "expression,13,smug,,0,0,0\n"
        "expression,14,wink,,0,0,0\n"
        "expression,15,awkward,,0,0,0\n"
        "expression,16,annoyed,,0,0,0\n"
        "expression,17,serene,,0,0,0\n"
        "expression,18,talking,,0,0,0\n"
        "expression,19,pressing,,0,0,0\n"
        "expression,20,wistful,,0,0,0\n"
        "expression,21,sulking,,0,0,0\n"
        "expression,22,sleepy,,0,0,0\n"
        "expression,23,teary,,0,0,0\n"
        "expression,24,bashful,,0,0,0\n"
        "expression,25,frightened,,0,0,0\n"
        "expression,26,pondering,,0,0,0\n"
        "music,0,,resource/sound/BGM_y1.ogg,0,0,0\n"
        "music,1,,resource/sound/BGM_y2_犯人はお前だ.ogg,17143,0,0\n"
        "music,2,,resource/sound/BGM_y3.ogg,12000,0,0\n"
        "music,3,,resource/sound/BGM_y4_推理.ogg,0,0,0\n"
        "music,4,,resource/sound/BGM_y5.ogg,25263,0,0\n"
        "music,5,,resource/sound/会話1.ogg,400,0,0\n"
        "music,6,,resource/sound/会話3.ogg,750,0,0\n"
        "music,7,,resource/sound/チャイム音.ogg,-1,0,0\n"
        "end,48,,,0,0,0\n";
    std::string sjis;
    // The loader takes Shift-JIS, not UTF-8; 朧, for example, becomes the bytes 9E 4F.
    platform::Utf8ToSjis(utf8, &sjis);
    return sjis;
}
