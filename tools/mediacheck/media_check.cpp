#include "tools/mediacheck/media_check.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/png_read.h"
#include "platform/prepared_frames.h"
#include "platform/sjis.h"
#include "story/game_description.h"

namespace mediacheck {
namespace {

std::string Size(int w, int h) { return std::to_string(w) + "×" + std::to_string(h); }

// A folder or a named pipe in a file's place would fail, or block the
// build at the open; such a thing is said to be missing.
bool IsFile(const std::string& file) {
    // With an error_code, a path that cannot be examined gives false instead of an exception.
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

// Width and height from the PNG header; false with the reason when the file
// is missing or is no PNG.
bool PngSize(const std::string& file, int* w, int* h, std::string* why) {
    std::ifstream in;
    if (IsFile(file)) in.open(file, std::ios::binary);
    if (!in.is_open()) {
        *why = "missing";
        return false;
    }
    unsigned char b[24] = {};
    in.read(reinterpret_cast<char*>(b), sizeof b);
    uint32_t width = 0, height = 0;
    if (!platform::PngHeaderSize(b, static_cast<size_t>(in.gcount()), &width, &height)) {
        *why = "not a PNG picture";
        return false;
    }
    *w = static_cast<int>(width);
    *h = static_cast<int>(height);
    return true;
}

struct Checker {
    std::string dir;
    std::vector<std::string> problems;

    // `path` relative to the game folder, UTF-8; `use` says what the game
    // does with the file, as a clause of the message.
    bool Read(const std::string& path, int* w, int* h, const std::string& use) {
        std::string why;
        if (PngSize(dir + "/" + path, w, h, &why)) return true;
        // The advice on saving depends on the exact word "missing" set by PngSize; change the two
        // together.
        problems.push_back(path + " is " + why + "; " + use + (why == "missing" ? "" : "; save it as PNG"));
        return false;
    }

    void Exactly(const std::string& path, int needW, int needH, const std::string& use) {
        int w = 0, h = 0;
        // Read has already added its message, and w and h are not filled in, so there is no size
        // to judge.
        if (!Read(path, &w, &h, use)) return;
        if (w != needW || h != needH)
            problems.push_back(path + " is " + Size(w, h) + "; " + use + ", so it must be " + Size(needW, needH));
    }

    // Each side is judged alone, and a picture smaller than the limit passes.
    void AtMost(const std::string& path, int maxW, int maxH, const std::string& use) {
        int w = 0, h = 0;
        if (!Read(path, &w, &h, use)) return;
        if (w > maxW || h > maxH)
            problems.push_back(path + " is " + Size(w, h) + "; " + use + ", so it can be at most " + Size(maxW, maxH));
    }

    // A sheet lies in the game folder whole, as an author put it there, or
    // as the frames the folder's making cut it into; either way the
    // messages name the sheet and its grid.
    void Sheet(const std::string& path, int perRow, int rows, int fw, int fh, const std::string& who,
               const std::string& detail, int frames = 0) {
        const std::string use = who + " says " + std::to_string(perRow) + "×" + std::to_string(rows) + " frames of " +
                                Size(fw, fh) + " " + detail;
        if (frames > 0 && !IsFile(dir + "/" + path) && IsFile(dir + "/" + platform::PreparedFramePath(path, 0))) {
            PreparedSheet(path, frames, fw, fh, use);
            return;
        }
        Exactly(path, perRow * fw, rows * fh, use);
    }

    // Each frame's file must be there, frame 0 of the frame's size and
    // every other frame's box inside it.
    void PreparedSheet(const std::string& path, int frames, int fw, int fh, const std::string& use) {
        for (int k = 0; k < frames; ++k) {
            const std::string frame = platform::PreparedFramePath(path, k);
            std::ifstream in;
            if (IsFile(dir + "/" + frame)) in.open(dir + "/" + frame, std::ios::binary);
            // What comes before the picture data is all the check reads.
            std::vector<unsigned char> bytes(size_t{1} << 20);
            in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            bytes.resize(static_cast<size_t>(in.gcount()));
            platform::PngReader png;
            std::string wrong;
            if (!in.is_open()) {
                wrong = "lacks frame " + std::to_string(k) + " (" + frame + ")";
            } else if (!png.Begin(bytes.data(), bytes.size())) {
                wrong = "has a frame " + std::to_string(k) + " that is no picture (" + frame + ": " + png.problem() + ")";
            } else if (k == 0 ? png.width() != fw || png.height() != fh
                              : png.offsetX() < 0 || png.offsetY() < 0 || png.width() > fw - png.offsetX() ||
                                    png.height() > fh - png.offsetY()) {
                wrong = "has a frame " + std::to_string(k) + " that does not fit a frame of " + Size(fw, fh) + " (" +
                        frame + ")";
            }
            if (wrong.empty()) continue;
            problems.push_back(path + ", cut into its frames when the game folder was made, " + wrong + "; " + use +
                               "; make the game folder again from the sheet");
            return;
        }
    }

    // Decodes the whole file, as the game does when it loads it.
    void Sound(const std::string& path, int loopMs, const std::string& use) {
        FILE* f = IsFile(dir + "/" + path) ? std::fopen((dir + "/" + path).c_str(), "rb") : nullptr;
        if (f == nullptr) {
            problems.push_back(path + " is missing; " + use);
            return;
        }
        OggVorbis_File vf;
        if (ov_open_callbacks(f, &vf, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) {
            // When the open fails the file still belongs to the caller; once it succeeds, ov_clear
            // closes it, so the later returns do not call fclose.
            std::fclose(f);
            problems.push_back(path + " is not an Ogg Vorbis file; " + use + "; export it as Ogg Vorbis");
            return;
        }
        const vorbis_info* info = ov_info(&vf, -1);
        // Copied now because info points into vf's data, which ov_clear frees before the rate is
        // last used.
        const long rate = info != nullptr ? info->rate : 0;
        long long samples = 0;
        float** pcm = nullptr;
        int section = 0;
        long n = 0;
        // The call returns samples per channel, 0 at the end and a negative number for an error or
        // a gap in the data. Stereo therefore does not double the count, and 66150 samples at
        // 44100 Hz are 1500 ms.
        while ((n = ov_read_float(&vf, &pcm, 4096, &section)) != 0) {
            if (n < 0) {
                problems.push_back(path + " is damaged after " + std::to_string(rate ? samples * 1000 / rate : 0) +
                                   " ms and cannot be decoded; export it again");
                ov_clear(&vf);
                return;
            }
            samples += n;
        }
        ov_clear(&vf);
        // This also guards the division by rate below.
        if (rate <= 0 || samples == 0) {
            problems.push_back(path + " holds no sound; " + use + "; export it again");
            return;
        }
        // The game seeks to ms * rate / 1000, rounded down: that sample must be in the file.
        if (loopMs > 0 && static_cast<long long>(loopMs) * rate / 1000 >= samples) {
            // At 44100 Hz a loop from 2000 ms needs sample 88200, so a file of exactly 88200
            // samples is refused: its last one is number 88199.
            const long long lengthMs = samples * 1000 / rate;
            problems.push_back(path + " lasts " + std::to_string(lengthMs) + " ms, but the game loops it from " +
                               std::to_string(loopMs) + " ms, past its end; use the whole piece, or a loop position inside it");
        }
    }
};

// Names of the items, in order, from the compiled items file; a name is empty
// when the file lacks it.
std::vector<std::string> ItemNames(const std::string& dir) {
    // A file that is absent or cannot be opened leaves the text empty and every name blank; that
    // is not reported as a problem.
    std::ifstream in;
    if (IsFile(dir + "/resource/text/items_test.dat")) in.open(dir + "/resource/text/items_test.dat", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Starts with one empty field so that back() is valid from the first character on.
    std::vector<std::string> fields(1);
    for (char c : text) {
        // A comma and a line end both close a field, and an item takes three, so item k's name is
        // field 3k: in "a,b,c\nd,e,f" item 1 is "d", field 3.
        if (c == ',' || c == '\n') fields.emplace_back();
        else fields.back() += c;
    }
    // Sized in full up front, so CheckGameMedia can index it for every item however short the file
    // was.
    std::vector<std::string> names(ItemCount);
    for (int k = 0; k < ItemCount && 3 * static_cast<size_t>(k) < fields.size(); ++k)
        names[k] = platform::SjisToUtf8(fields[3 * static_cast<size_t>(k)].c_str());
    return names;
}

}  // namespace

std::vector<std::string> CheckGameMedia(const std::string& gameDir) {
    Checker c{gameDir, {}};
    // The description says which cast pictures and tracks the game loads;
    // without it there is no telling, and the game would not start anyway.
    static GameDescription description;
    std::string path, error;
    if (!platform::Utf8ToSjis(gameDir + "/" + GameDescriptionPath, &path) ||
        ReadGameDescription(path.c_str(), &description, &error) != 0) {
        if (error.empty()) error = std::string(GameDescriptionPath) + ": the game folder's path has no Shift-JIS form";
        return {error};
    }
    c.Exactly("resource/img/title/title.png", 640, 480, "it is the title screen and fills the 640×480 window");
    c.Exactly("images/Scene_Config.png", 640, 480, "it is the settings screen and fills the 640×480 window");
    for (const char* b : {"title_start", "title_load", "title_exit"})
        c.Sheet(std::string("resource/img/title/") + b + ".png", 2, 1, 192, 48, "the title",
                "for a button (as it stands, then under the mouse)");
    for (int k = 0; k < BackgroundCount; ++k)
        c.Exactly("resource/img/bg/bg" + std::to_string(k) + ".png", 640, 480,
                  "it is a background and fills the 640×480 window");
    for (const char* b : {"button_item", "button_load", "button_save", "button_skip"})
        c.Exactly(std::string("resource/img/system/") + b + ".png", 72, 24,
                  "it is a button of the game bar, clicked in 72×24");
    c.AtMost("resource/img/system/message.png", 624, 152,
             "the message window stands at (16, 296) above the buttons at y 448");
    c.AtMost("resource/img/system/name2.png", 184, 184, "the name plate stands at (456, 264) on the right");
    for (const CastPicture& p : description.cast) {
        if (p.picture[0] == '\0') continue;  // an entry the story folder's cast leaves empty
        if (p.frameCount == 0) {
            c.Exactly(platform::SjisToUtf8(p.picture), 96, 96, "it is a face in a 96×96 cell of the character choice");
            continue;
        }
        c.Sheet(platform::SjisToUtf8(p.picture), p.perRow, p.rows, CastFrameWidth, CastFrameHeight, "the cast",
                "for " + platform::SjisToUtf8(p.name) + " (" + std::to_string(p.frameCount) +
                    " used, left to right, then top to bottom)",
                p.frameCount);
    }
    const std::vector<std::string> names = ItemNames(gameDir);
    for (int k = 0; k < ItemCount; ++k) {
        const std::string n = std::to_string(k);
        c.Exactly("resource/img/item/item" + n + ".png", 96, 96,
                  "it shows " + (names[k].empty() ? std::string("item ") + n : names[k] + ", item " + n) +
                      " of items.txt counting from 0, in a 96×96 cell: item N's picture is itemN.png");
    }
    c.Exactly("resource/img/item/item_none.png", 96, 96, "it stands in a 96×96 cell for an item not held");
    for (int k = 0; k < BgmCount; ++k) {
        const MusicTrack& t = description.music[k];
        if (t.path[0] != '\0') c.Sound(platform::SjisToUtf8(t.path), t.loopPositionMs, "it is music track " + std::to_string(k));
    }
    for (const char* e : SoundEffectFiles) c.Sound(platform::SjisToUtf8(e), -1, "it is a sound effect");
    return c.problems;
}

}  // namespace mediacheck
