/*
 * Fills a game folder from a story folder and the built-in one, leaving alone whatever is already
 * up to date. WriteGameFolder drives the work: the author's files go in first, the built-in folder
 * fills the gaps, and the description and identity texts come last, once no file was found
 * missing. Between runs the memory is in the files: a copy or a cut frame carrying its source's
 * time counts as current, while the texts are compared by content. Within a run gWritten counts
 * the writes, and WriteGameFolder compares it with its starting value to report a change.
 */
#include "tools/storyc/game_media.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <vector>

#include "platform/os.h"
#include "platform/png_read.h"
#include "platform/prepared_frames.h"
#include "story/game_description.h"
#include "tools/sheets/prepare_sheet.h"

namespace storyc {
namespace {

namespace fs = std::filesystem;

// Files written since the start: a run that writes none left the folder as it was.
int gWritten = 0;

// The error code form does not throw, so a missing or unreachable path simply gives false.
bool IsFile(const fs::path& path) {
    std::error_code code;
    return fs::is_regular_file(path, code);
}

// Written beside its place and renamed over it, so a game folder never holds
// half a file; stamped with the source's time, so the next run sees it is
// already there without reading it again.
bool Copy(const fs::path& source, const fs::path& target, std::string* error) {
    std::error_code code;
    const auto size = fs::file_size(source, code);
    if (code) {
        *error = "cannot read " + source.string();
        return false;
    }
    // Taken before the copying starts: if the source is edited meanwhile, the target carries the
    // older time and the next run copies it again.
    const auto time = fs::last_write_time(source, code);
    std::error_code sizeCode, timeCode;
    // Size and time must both match. The time is tested for equality, not for being newer, so a
    // source replaced by an older file is copied too.
    if (IsFile(target) && fs::file_size(target, sizeCode) == size && !sizeCode &&
        fs::last_write_time(target, timeCode) == time && !timeCode) {
        return true;
    }
    fs::create_directories(target.parent_path(), code);
    const fs::path temporary = target.string() + ".new";
    // A folder that could not be made shows up here as a failed copy. From here each step runs
    // only if the one before succeeded, and the time goes on before the rename, so a run cut short
    // leaves at most a .new file, which the next run overwrites.
    fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, code);
    if (!code) fs::last_write_time(temporary, time, code);
    if (!code) fs::rename(temporary, target, code);
    if (code) {
        fs::remove(temporary, code);
        *error = "cannot write " + target.string();
        return false;
    }
    ++gWritten;
    return true;
}

// A sheet's frames were cut from this very file for this grid when the sheet
// itself is not in the game folder, its file still has the grid's size, and
// the grid's frames, and no more, each carry the file's time.
bool FramesAreCurrent(const PictureToPlace& picture, const fs::path& gameFolder) {
    std::error_code code;
    const auto time = fs::last_write_time(picture.source, code);
    // A PNG's width and height end at byte 24: 8 of signature, 8 of chunk length and type, 4 for
    // each number. Reading just these spares decoding the sheet; gcount passes on how many bytes a
    // shorter file really gave.
    unsigned char header[24] = {};
    std::ifstream in(picture.source, std::ios::binary);
    in.read(reinterpret_cast<char*>(header), sizeof header);
    uint32_t width = 0, height = 0;
    // PrepareSheet leaves the whole sheet in the game folder when it cannot cut it, so finding one
    // there means there are no frames to trust. The size test catches a changed grid: going from 4
    // by 2 frames to 2 by 4 asks for another width and height although the count stays 8.
    if (code || IsFile(gameFolder / picture.gamePath) ||
        !platform::PngHeaderSize(header, static_cast<size_t>(in.gcount()), &width, &height) ||
        width != static_cast<uint32_t>(picture.columns * CastFrameWidth) ||
        height != static_cast<uint32_t>(picture.rows * CastFrameHeight)) {
        return false;
    }
    for (int k = 0; k < picture.frames; ++k) {
        const fs::path frame = gameFolder / platform::PreparedFramePath(picture.gamePath, k);
        if (!IsFile(frame) || fs::last_write_time(frame, code) != time || code) return false;
    }
    // Frames count from 0, so this is the first one past the end. With 6 frames, files 0 to 5 must
    // be there and 6 must not; a 6 left from a grid of 8 makes PlacePicture cut again, and
    // PrepareSheet empties the frames folder first.
    return !IsFile(gameFolder / platform::PreparedFramePath(picture.gamePath, picture.frames));
}

// The text is generated and has no source file whose time could be compared, so the old content
// decides.
bool WriteText(const fs::path& target, const std::string& text, std::string* error) {
    std::ifstream in(target, std::ios::binary);
    const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A missing file and an empty one both read as an empty string; testing the stream tells them
    // apart, so an empty text is still written where no file was.
    if (in && old == text) return true;
    // Closed before the rename below, since some systems refuse to replace a file that is open.
    in.close();
    std::error_code code;
    fs::create_directories(target.parent_path(), code);
    const fs::path temporary = target.string() + ".new";
    {
        // The inner block closes the stream before the rename, and the flush brings out a failed
        // write while the old target is still untouched.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            *error = "cannot write " + temporary.string();
            return false;
        }
    }
    fs::rename(temporary, target, code);
    if (code) *error = "cannot write " + target.string();
    gWritten += code ? 0 : 1;
    return !code;
}

// The pictures every game loads from fixed places, under resource/img/.
std::vector<std::string> FixedPictures() {
    std::vector<std::string> list = {
        "title/title.png",        "title/title_start.png",  "title/title_load.png",   "title/title_exit.png",
        "system/message.png",     "system/name2.png",       "system/button_item.png", "system/button_load.png",
        "system/button_save.png", "system/button_skip.png",
    };
    // Numbered from 0, so the last is BackgroundCount - 1; the items below follow the same rule.
    for (int k = 0; k < BackgroundCount; ++k) list.push_back("bg/bg" + std::to_string(k) + ".png");
    for (int k = 0; k < ItemCount; ++k) list.push_back("item/item" + std::to_string(k) + ".png");
    list.push_back("item/item_none.png");
    return list;
}

// The title scene plays this track whatever the story's music is; the
// typewriter's two sounds are the game's too.
constexpr const char* kTitleMusic = "BGM_y3.ogg";
const std::vector<std::string> kFixedSounds = {kTitleMusic, "タイピングA.ogg", "タイピングB.ogg"};
// Pictures outside resource/img/, which only the built-in folder has: the
// config scene's and the desktop icon at each of its sizes. The fonts, baked by the build.
const std::vector<std::string> kBuiltinOnly = {"images/Scene_Config.png", "icon/kelm.png", "icon/kelm-48.png",
                                               "icon/kelm-32.png", "icon/kelm-16.png"};
const std::vector<std::string> kFonts = {"resource/azuki.dft", "resource/default.dft",
                                         "resource/fonts-LICENSE.txt"};

// The files under `folder`, by their path relative to it.
std::set<std::string> FilesUnder(const fs::path& folder) {
    // Paths come out with forward slashes on every system, so they can be looked up as the game
    // writes them, such as title/title.png. A folder that does not exist gives an empty set: a
    // story need not have art/ or sound/.
    std::set<std::string> files;
    std::error_code code;
    if (!fs::is_directory(folder, code)) return files;
    for (auto it = fs::recursive_directory_iterator(folder, code); !code && it != fs::recursive_directory_iterator();
         it.increment(code)) {
        if (it->is_regular_file(code)) files.insert(fs::relative(it->path(), folder, code).generic_string());
    }
    return files;
}

}  // namespace

std::string BuiltinFolder(const std::string& explicitFolder) {
    if (!explicitFolder.empty()) return explicitFolder;
    // In the author's kit the built-in game lies beside the programs, in
    // share/builtin; a build's programs find the build's.
    const fs::path program = platform::os::ProgramPath();
    std::error_code code;
    // Two steps up from the program: kit/bin/program gives kit, then kit/share/builtin.
    const fs::path kit = program.parent_path().parent_path() / "share" / "builtin";
    // Without the test for an empty program path, the kit path would be the relative share/builtin
    // and be sought in the current folder.
    if (!program.empty() && fs::is_directory(kit, code)) return kit.string();
#ifdef KELM_BUILTIN_DIR
    return KELM_BUILTIN_DIR;
#else
    return "";
#endif
}

bool PlacePicture(const PictureToPlace& picture, const std::string& gameFolder, std::string* error) {
    const fs::path folder = gameFolder;
    // No frames means a plain picture, which is copied byte for byte; only a sheet with a grid is
    // cut.
    if (picture.frames <= 0) return Copy(picture.source, folder / picture.gamePath, error);
    if (FramesAreCurrent(picture, folder)) return true;
    const sheets::Grid grid{picture.frames, picture.columns, picture.rows, CastFrameWidth, CastFrameHeight};
    if (!sheets::PrepareSheet(picture.source, grid, gameFolder, picture.gamePath)) {
        *error = "cannot put " + picture.source + " in place as " + picture.gamePath;
        return false;
    }
    // Each frame takes the sheet's time, so the next run sees them current.
    std::error_code code;
    const auto time = fs::last_write_time(picture.source, code);
    for (int k = 0; !code && k < picture.frames; ++k) {
        const fs::path frame = folder / platform::PreparedFramePath(picture.gamePath, k);
        // PrepareSheet also succeeds when it puts the sheet in whole, and then there are no frames
        // to stamp.
        if (IsFile(frame)) fs::last_write_time(frame, time, code);
    }
    // One for the whole sheet, however many frames: the counter is only compared for a difference.
    ++gWritten;
    return true;
}

bool PlaceSound(const std::string& source, const std::string& gamePath, const std::string& gameFolder,
                std::string* error) {
    return Copy(source, fs::path(gameFolder) / gamePath, error);
}

bool PlaceFile(const std::string& source, const std::string& gamePath, const std::string& gameFolder,
               std::string* error) {
    return Copy(source, fs::path(gameFolder) / gamePath, error);
}

bool WriteGameFolder(const std::string& storyFolder, const std::string& builtinFolder, const FolderTables& tables,
                     const std::string& gameFolder, Diagnostics* diagnostics, bool* changed) {
    const int writtenBefore = gWritten;
    // The destructor sets *changed on every way out, early failures included, so no return has to
    // remember it. It reads the starting count by reference, which works because writtenBefore is
    // declared first and so outlives it.
    struct Tell {
        bool* changed;
        const int& before;
        ~Tell() {
            if (changed != nullptr) *changed = gWritten != before;
        }
    } tell{changed, writtenBefore};
    const fs::path story = storyFolder, builtin = builtinFolder;
    const std::set<std::string> art = FilesUnder(story / "art");
    const std::set<std::string> sound = FilesUnder(story / "sound");
    std::string error;
    // Reports what the last failed step left in error and gives false, so callers can write return
    // failed() or place(...) || failed().
    auto failed = [&] {
        diagnostics->Error({gameFolder, 0}, error);
        return false;
    };

    // The grid of each sheet, by its file, for the one place pictures go in.
    std::map<std::string, const CastEntry*> sheets;
    // Keyed by the path below character/. If two entries name the same picture, the grid of the
    // later one holds. The pointers stay good because tables is not changed during the call.
    for (const CastEntry& e : tables.stage) sheets[e.picture] = &e;
    auto placeAt = [&](const fs::path& source, const std::string& gamePath) {
        PictureToPlace p;
        p.source = source.string();
        p.gamePath = gamePath;
        const std::string prefix = "resource/img/character/";
        // True only when the path starts with the prefix; the rest is the key, so
        // resource/img/character/a.png is looked up as a.png.
        if (gamePath.rfind(prefix, 0) == 0) {
            const auto sheet = sheets.find(gamePath.substr(prefix.size()));
            if (sheet != sheets.end()) {
                p.frames = sheet->second->frames;
                p.columns = sheet->second->columns;
                p.rows = sheet->second->rows;
            }
        }
        return PlacePicture(p, gameFolder, &error);
    };
    auto place = [&](const fs::path& source, const std::string& underImg) {
        return placeAt(source, "resource/img/" + underImg);
    };

    // The author's own first, every file of art/ and sound/.
    for (const std::string& file : art) {
        // A file that cannot be placed ends the run at once, unlike a missing one further down,
        // which is noted while the search goes on.
        if (!place(story / "art" / file, file)) return failed();
    }
    for (const std::string& file : sound) {
        if (!PlaceSound((story / "sound" / file).string(), "resource/sound/" + file, gameFolder, &error)) {
            return failed();
        }
    }

    // Then what the game needs and the author has not given, from the build.
    std::vector<std::string> demoTitle, demoMusic, demoItems, demoButtons;
    auto builtinPicture = [&](const std::string& underImg, const SourcePos& where) {
        // The author's file is already in place from the loop above, so the built-in one must not
        // be copied over it.
        if (art.count(underImg)) return true;
        const fs::path source = builtin / "resource/img" / underImg;
        if (!IsFile(source)) {
            diagnostics->Error(where, "no picture art/" + underImg + " in the story folder, nor a built-in one; put it there");
            return false;
        }
        // Notes which pictures came from the built-in folder, for the warnings at the end. The
        // title picture is tested first because it would also match the title/ prefix of the
        // buttons.
        if (underImg == "title/title.png") demoTitle.push_back(underImg);
        else if (underImg.rfind("item/", 0) == 0) demoItems.push_back(underImg);
        else if (underImg.rfind("title/", 0) == 0 || underImg.rfind("system/button", 0) == 0) {
            demoButtons.push_back(underImg);
        }
        return place(source, underImg) || failed();
    };
    auto builtinSound = [&](const std::string& file, const SourcePos& where) {
        if (sound.count(file)) return true;
        const fs::path source = builtin / "resource/sound" / file;
        if (!IsFile(source)) {
            diagnostics->Error(where, "no sound sound/" + file + " in the story folder, nor a built-in one; put it there");
            return false;
        }
        if (file == kTitleMusic) demoMusic.push_back(file);
        return PlaceSound(source.string(), "resource/sound/" + file, gameFolder, &error) || failed();
    };
    bool ok = true;
    for (const std::string& p : FixedPictures()) ok = builtinPicture(p, {storyFolder, 0}) && ok;
    for (const CastEntry& e : tables.faces) ok = builtinPicture("character/" + e.picture, e.where) && ok;
    for (const CastEntry& e : tables.stage) ok = builtinPicture("character/" + e.picture, e.where) && ok;
    for (const std::string& s : kFixedSounds) ok = builtinSound(s, {storyFolder, 0}) && ok;
    // A story may list the title music too; the second call then finds the copy current and writes
    // nothing.
    for (const MusicEntry& m : tables.music) ok = builtinSound(m.file, m.where) && ok;
    for (const std::string& f : kBuiltinOnly) {
        const fs::path source = builtin / f;
        if (!IsFile(source)) {
            diagnostics->Error({builtinFolder, 0}, "the built-in folder has no " + f + "; build the game's data first");
            ok = false;
        } else if (!placeAt(source, f)) {
            return failed();
        }
    }
    for (const std::string& f : kFonts) {
        const fs::path source = builtin / f;
        if (!IsFile(source)) {
            diagnostics->Error({builtinFolder, 0}, "the built-in folder has no " + f + "; build the game's data first");
            ok = false;
        } else if (!PlaceFile(source.string(), f, gameFolder, &error)) {
            return failed();
        }
    }
    if (!ok) return false;

    std::string description;
    // Gets the diagnostics itself, so this returns plainly: error holds nothing about it for
    // failed() to report.
    if (!GameDescriptionBytes(tables, &description, diagnostics)) return false;
    if (!WriteText(fs::path(gameFolder) / GameDescriptionPath, description, &error) ||
        !WriteText(fs::path(gameFolder) / "game.txt", IdentityText(tables.identity), &error)) {
        return failed();
    }

    // These are warnings only, given to a story folder with its own game.txt, and do not affect
    // the result.
    if (IsFile(story / "game.txt")) {
        const SourcePos where{storyFolder, 0};
        if (!demoTitle.empty()) {
            diagnostics->Warning(where, "the title picture is the demo's; put yours in art/title/title.png");
        }
        if (!demoMusic.empty()) {
            diagnostics->Warning(where, std::string("the title music is the demo's; put yours in sound/") + kTitleMusic);
        }
        if (!demoItems.empty()) {
            diagnostics->Warning(where, std::to_string(demoItems.size()) + " item pictures are the demo's; put yours in "
                                        "art/item/ (item0.png to item11.png, item_none.png)");
        }
        if (!demoButtons.empty()) {
            // With none of the author's own, the count is 7: three under title/ and four under
            // system/, the first being title/title_start.png, as FixedPictures lists them.
            diagnostics->Warning(where, std::to_string(demoButtons.size()) + " buttons are the demo's; put yours in "
                                        "art/title/ and art/system/ (first: art/" + demoButtons.front() + ")");
        }
    }
    return true;
}

}  // namespace storyc
