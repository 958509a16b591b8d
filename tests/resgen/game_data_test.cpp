// The generated game data as the game will load it, read in the produced
// game folder: every picture at the size the catalogue and the screen need,
// sprite sheets' frames each a figure with its own expression, and every sound decodable, of a fitting length and
// seamless at its loop position.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/mixer.h"
#include "platform/prepared_frames.h"
#include "platform/sjis.h"
#include "story/game_description.h"
#include "tests/resgen/media_reader.h"

namespace {

using resgen_test::Picture;
using resgen_test::ReadPng;

Picture Load(const std::string& path) {
    Picture p;
    EXPECT_TRUE(ReadPng(path, &p)) << path << " is missing or not a PNG";
    return p;
}

// Pixels of two equal-sized regions that differ clearly in some channel.
int DifferentPixels(const Picture& a, int ax, int ay, const Picture& b, int bx, int by, int w, int h) {
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = a.At(ax + x, ay + y);
            const uint8_t* q = b.At(bx + x, by + y);
            for (int k = 0; k < 4; ++k)
                if (std::abs(p[k] - q[k]) > 24) {
                    ++n;
                    break;
                }
        }
    return n;
}

struct Track {
    std::string path;  // UTF-8, as on disk
    int loopMs;
};

std::vector<Track> GameTracks() {
    static GameDescription description;
    std::string error;
    EXPECT_EQ(ReadGameDescription(GameDescriptionPath, &description, &error), 0) << error;
    std::vector<Track> tracks;
    for (const MusicTrack& t : description.music) tracks.push_back({platform::SjisToUtf8(t.path), t.loopPositionMs});
    return tracks;
}

int OpaquePixels(const Picture& p, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) n += p.At(x, y)[3] > 200;
    return n;
}

TEST(GeneratedPictures, HaveTheSizesTheGameDrawsThemAt) {
    struct Size {
        const char* path;
        int w, h;
    };
    const Size cases[] = {
        {"resource/img/title/title.png", 640, 480},       {"resource/img/title/title_start.png", 384, 48},
        {"resource/img/title/title_load.png", 384, 48},   {"resource/img/title/title_exit.png", 384, 48},
        {"images/Scene_Config.png", 640, 480},            {"resource/img/bg/bg0.png", 640, 480},
        {"resource/img/bg/bg1.png", 640, 480},            {"resource/img/bg/bg2.png", 640, 480},
        {"resource/img/bg/bg3.png", 640, 480},            {"resource/img/system/button_item.png", 72, 24},
        {"resource/img/system/button_load.png", 72, 24},  {"resource/img/system/button_save.png", 72, 24},
        {"resource/img/system/button_skip.png", 72, 24},  {"resource/img/character/ako_f.png", 96, 96},
        {"resource/img/character/bko_f.png", 96, 96},     {"resource/img/character/ane_f.png", 96, 96},
        {"resource/img/character/joshu_f.png", 96, 96},   {"resource/img/item/item_none.png", 96, 96},
    };
    for (const Size& c : cases) {
        const Picture p = Load(c.path);
        EXPECT_EQ(c.w, p.width) << c.path;
        EXPECT_EQ(c.h, p.height) << c.path;
    }
    for (int k = 0; k < 12; ++k) {
        const std::string path = "resource/img/item/item" + std::to_string(k) + ".png";
        const Picture p = Load(path);
        EXPECT_EQ(96, p.width) << path;
        EXPECT_EQ(96, p.height) << path;
    }
    // The window at (16, 296) and the name plates at (24, 264) and
    // (456, 264) stay on the 640x480 screen; the name is written at +24, +16.
    const Picture window = Load("resource/img/system/message.png");
    EXPECT_LE(16 + window.width, 640);
    EXPECT_LE(296 + window.height, 448) << "the window runs into the buttons at y 448";
    EXPECT_GE(296 + window.height, 426) << "the third text row at y 406 falls outside the window";
    const Picture plate = Load("resource/img/system/name2.png");
    EXPECT_LE(456 + plate.width, 640);
    EXPECT_GE(plate.height, 16 + 20) << "a 20-pixel name at +16 does not fit the plate";
}

TEST(GeneratedPictures, FullScreenPicturesAreOpaqueAndThePlacesAreDrawnScenes) {
    struct Screen {
        const char* path;
        size_t minColours;  // a fill or a plain gradient has a few hundred
    };
    const Screen screens[] = {
        {"resource/img/title/title.png", 8000}, {"resource/img/bg/bg0.png", 8000}, {"resource/img/bg/bg1.png", 8000},
        {"resource/img/bg/bg2.png", 8000},      {"resource/img/bg/bg3.png", 8000}, {"images/Scene_Config.png", 0},
    };
    for (const Screen& s : screens) {
        const Picture p = Load(s.path);
        std::set<uint32_t> colours;
        int transparent = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const uint8_t* px = p.At(x, y);
                colours.insert(static_cast<uint32_t>(px[0] << 16 | px[1] << 8 | px[2]));
                transparent += px[3] < 255;
            }
        EXPECT_EQ(0, transparent) << s.path << " is drawn opaque and must have no holes";
        EXPECT_GE(colours.size(), s.minColours) << s.path;
    }
}

TEST(GeneratedPictures, TitleButtonsLightUpUnderTheCursorAndCarryTheirOwnLabels) {
    const Picture start = Load("resource/img/title/title_start.png");
    const Picture load = Load("resource/img/title/title_load.png");
    const Picture exit = Load("resource/img/title/title_exit.png");
    for (const Picture* b : {&start, &load, &exit})
        EXPECT_GT(DifferentPixels(*b, 0, 0, *b, 192, 0, 192, 48), 192 * 48 / 3) << "frame 1 is not highlighted";
    // The plates are the same; only the labels tell the buttons apart.
    EXPECT_GT(DifferentPixels(start, 0, 0, load, 0, 0, 192, 48), 150);
    EXPECT_GT(DifferentPixels(start, 0, 0, exit, 0, 0, 192, 48), 150);
    EXPECT_GT(DifferentPixels(load, 0, 0, exit, 0, 0, 192, 48), 150);
}

// Frame k of a sheet the game folder ships as its frames, put together as
// the game does: frame 0, and frame k's box over it.
Picture LoadFrame(const std::string& sheet, int k, int w, int h) {
    Picture p;
    p.width = w;
    p.height = h;
    p.rgba.resize(static_cast<size_t>(w) * h * 4);
    std::string problem;
    for (int part : {0, k}) {
        const std::string path = platform::PreparedFramePath(sheet, part);
        std::ifstream in(path, std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const bool read = part == 0 ? platform::ReadFirstFrame(bytes.data(), bytes.size(), w, h, p.rgba.data(), &problem)
                                    : platform::ReadFrameBox(bytes.data(), bytes.size(), w, h, p.rgba.data(), &problem);
        EXPECT_TRUE(read) << path << ": " << problem;
        if (part == k) break;
    }
    return p;
}

TEST(GeneratedPictures, SpriteSheetsHoldOneDistinctExpressionPerFrame) {
    struct Sheet {
        const char* path;
        int frames;
    };
    const Sheet sheets[] = {
        {"resource/img/character/ako.png", 17},   {"resource/img/character/onee.png", 17},
        {"resource/img/character/oneey.png", 5},  {"resource/img/character/bko.png", 17},
        {"resource/img/character/joshu.png", 27}, {"resource/img/character/cko.png", 12},
        {"resource/img/character/dko.png", 1},
    };
    constexpr int kW = 396, kH = 600;
    for (const Sheet& s : sheets) {
        SCOPED_TRACE(s.path);
        std::vector<Picture> frames;
        for (int k = 0; k < s.frames; ++k) {
            frames.push_back(LoadFrame(s.path, k, kW, kH));
            const Picture& p = frames.back();
            // A figure stands in the middle with clear space around its head.
            EXPECT_GT(OpaquePixels(p, 0, 0, kW, kH), kW * kH / 5) << "frame " << k;
            EXPECT_EQ(0, OpaquePixels(p, 0, 0, 40, 40)) << "frame " << k << " top-left corner";
            EXPECT_EQ(0, OpaquePixels(p, kW - 40, 0, 40, 40)) << "frame " << k << " top-right corner";
        }
        // Every expression differs from every other in the face.
        for (int a = 0; a < s.frames; ++a)
            for (int b = a + 1; b < s.frames; ++b)
                EXPECT_GT(DifferentPixels(frames[a], 120, 100, frames[b], 120, 100, 160, 180), 150)
                    << "frames " << a << " and " << b;
    }
}

TEST(GeneratedPictures, ItemIconsAreDistinctObjects) {
    std::vector<Picture> icons;
    for (int k = 0; k < 12; ++k) icons.push_back(Load("resource/img/item/item" + std::to_string(k) + ".png"));
    icons.push_back(Load("resource/img/item/item_none.png"));
    for (size_t a = 0; a < icons.size(); ++a)
        for (size_t b = a + 1; b < icons.size(); ++b)
            EXPECT_GT(DifferentPixels(icons[a], 0, 0, icons[b], 0, 0, 96, 96), 96 * 96 / 10)
                << "icons " << a << " and " << b << " (12 is the not-held picture)";
    // The not-held picture is drawn opaque in some grids: no see-through part.
    EXPECT_EQ(96 * 96, OpaquePixels(icons[12], 0, 0, 96, 96));
}

TEST(GeneratedSounds, MusicDecodesFitsTheLengthAndJoinsWithoutAClick) {
    // The loop positions are the game's own table's: a file cut for another
    // position fails here, not only by ear.
    for (const Track& t : GameTracks()) {
        SCOPED_TRACE(t.path);
        resgen_test::Sound s;
        ASSERT_TRUE(resgen_test::DecodeOgg(t.path, &s)) << "missing or not Ogg Vorbis";
        EXPECT_EQ(1, s.channels);
        ASSERT_EQ(44100, s.rate);
        const double seconds = static_cast<double>(s.samples.size()) / s.rate;
        EXPECT_GE(seconds, 20.0);
        EXPECT_LE(seconds, 60.0);
        // Where the game seeks: ms * rate / 1000, rounded down; no position
        // means the start.
        const size_t loopAt = t.loopMs > 0 ? static_cast<size_t>(static_cast<long long>(t.loopMs) * s.rate / 1000) : 0;
        EXPECT_LT(resgen_test::JoinStepRatio(s.samples, loopAt, 2048), 2.0);
        if (loopAt > 0) {
            // The moment before the loop position is the end of a body, as
            // the file's end is: jumping back lands where the music was.
            // Compared as loudness of the difference against the music's
            // own. Before encoding the two match to within 2%; the codec's
            // noise brings that to about 10%; two unrelated moments (a loop
            // position a few milliseconds off) give 1.4 and more.
            double difference = 0, music = 0;
            for (size_t k = 1; k <= 512; ++k) {
                const double a = s.samples[loopAt - k], b = s.samples[s.samples.size() - k];
                difference += (a - b) * (a - b);
                music += b * b;
            }
            EXPECT_LT(std::sqrt(difference / music), 0.3) << "the end does not lead into the loop position";
            // The file's own loop point, found from its samples alone: the
            // place within 50 ms of the table's whose preceding moment is
            // most like the file's end. It must be the table's to the sample.
            size_t found = 0;
            double least = 1e30;
            for (size_t at = loopAt - 2205; at <= loopAt + 2205; ++at) {
                double d = 0;
                for (size_t k = 1; k <= 512; ++k) {
                    const double a = s.samples[at - k] - s.samples[s.samples.size() - k];
                    d += a * a;
                }
                if (d < least) {
                    least = d;
                    found = at;
                }
            }
            EXPECT_EQ(found, loopAt) << "the file loops " << (static_cast<double>(found) - loopAt) * 1000 / s.rate
                                     << " ms away from the game's loop position";
        }
        float peak = 0;
        for (float v : s.samples) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.2f) << "too quiet";
        EXPECT_LT(peak, 1.0f) << "clipped";
    }
    // The title loops BGM_y3 from its very start as well.
    resgen_test::Sound title;
    ASSERT_TRUE(resgen_test::DecodeOgg("resource/sound/BGM_y3.ogg", &title));
    EXPECT_LT(resgen_test::JoinStepRatio(title.samples, 0, 2048), 2.0);
}

// The same files through the game's own mixer: past the end of the file a
// looping play must go on with the file's audio from the loop position.
TEST(GeneratedSounds, TheGamesMixerGoesOnFromTheLoopPositionWithoutAStep) {
    const std::vector<Track> all = GameTracks();
    // Two intros, a pickup, one looped whole and the chime with no position.
    for (int k : {1, 4, 5, 3, 7}) {
        const Track& t = all[static_cast<size_t>(k)];
        SCOPED_TRACE(t.path);
        std::ifstream in(t.path, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        resgen_test::Sound decoded;
        ASSERT_TRUE(resgen_test::DecodeOgg(std::vector<uint8_t>(bytes.begin(), bytes.end()), &decoded));
        const size_t length = decoded.samples.size();
        const size_t loopAt = t.loopMs > 0 ? static_cast<size_t>(static_cast<long long>(t.loopMs) * 44100 / 1000) : 0;

        platform::Mixer mixer(44100);
        const int sound = mixer.Load(bytes, 1);
        ASSERT_GT(sound, 0);
        if (t.loopMs >= 0) mixer.SetLoopPositionMs(sound, t.loopMs);
        ASSERT_EQ(platform::PlayResult::Started, mixer.Play(sound, true, true));
        const size_t total = length + 44100;
        std::vector<float> stereo(2 * total);
        for (size_t done = 0; done < total; done += 4096) {
            const int n = static_cast<int>(std::min<size_t>(4096, total - done));
            mixer.Mix(stereo.data() + 2 * done, n);
        }
        std::vector<float> left(total);
        for (size_t i = 0; i < total; ++i) left[i] = stereo[2 * i];

        // The mixer may run a frame or two behind the file; find by how much.
        int delay = 0;
        double best = 1e30;
        for (int d = 0; d <= 2; ++d) {
            double e = 0;
            for (size_t i = 1000; i < 3000; ++i) e += std::abs(left[i + d] - decoded.samples[i]);
            if (e < best) {
                best = e;
                delay = d;
            }
        }
        float worst = 0;
        for (size_t k = 0; k < 22050; ++k)
            worst = std::max(worst, std::abs(left[length + delay + k] - decoded.samples[loopAt + k]));
        EXPECT_LT(worst, 1e-3f) << "after the wrap the mixer plays something else than the loop position";
        double largest = 1e-9;
        for (size_t i = length - 2048; i < length + 2048; ++i)
            if (i != length + delay - 1) largest = std::max<double>(largest, std::abs(left[i + 1] - left[i]));
        EXPECT_LE(std::abs(left[length + delay] - left[length + delay - 1]), 2 * largest);
    }
}

TEST(GeneratedSounds, TypingSoundsAreShortAndAudible) {
    for (const char* path : {"resource/sound/タイピングA.ogg", "resource/sound/タイピングB.ogg"}) {
        resgen_test::Sound s;
        ASSERT_TRUE(resgen_test::DecodeOgg(path, &s)) << path;
        const double seconds = static_cast<double>(s.samples.size()) / s.rate;
        EXPECT_GT(seconds, 0.1) << path;
        EXPECT_LT(seconds, 2.0) << path;
        float peak = 0;
        for (float v : s.samples) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.3f) << path;
    }
}

}  // namespace
