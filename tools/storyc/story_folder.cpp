/*
 * Reads a story folder's game.txt, cast.txt and music.txt into one FolderTables, then turns those
 * tables into two outputs: the comma-separated records of the game description and the identity
 * text for the packaging. ReadFolderTables comes first and appends to the lists it is given, so it
 * expects empty tables; GameDescriptionBytes and IdentityText only read them. The readers share
 * one pattern: a faulty line is reported to the Diagnostics with its place, usually dropped, and
 * reading goes on, so one run shows many faults. Success is judged from the shared Diagnostics, so
 * an error reported there before the call also gives false.
 */
#include "tools/storyc/story_folder.h"

#include <vorbis/vorbisfile.h>

#include <filesystem>
#include <map>

#include "platform/sjis.h"
#include "story/game_description.h"
#include "tools/storyc/source_text.h"

namespace storyc {
namespace {

namespace fs = std::filesystem;

// Strips spaces and tabs only; other white space stays. Text made of nothing else becomes empty,
// which is tested first because the second search relies on there being a character to find.
std::string Trim(const std::string& s) {
    const size_t start = s.find_first_not_of(" \t");
    if (start == std::string::npos) return "";
    return s.substr(start, s.find_last_not_of(" \t") - start + 1);
}

// Keeps empty parts, so a missing field still counts: 'a,,b' gives three parts, the middle one
// empty. The result holds at least one part, even for an empty string, which is why callers may
// read element 0 without a check.
std::vector<std::string> Split(const std::string& s, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = s.find(separator, start);
        // With no separator left, the rest of the string is the last part; the npos case is
        // spelled out because end - start would not mean a length there.
        parts.push_back(Trim(s.substr(start, end == std::string::npos ? std::string::npos : end - start)));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// Blank lines count as comments too. A '#' is honoured only as the first visible character; later
// in a line it is part of the text.
bool IsComment(const std::string& text) {
    const std::string t = Trim(text);
    return t.empty() || t[0] == '#';
}

// A whole number written in plain digits, up to `max`.
bool Count(const std::string& text, int max, int* out) {
    // Nine digits is the most that surely fits an int (999,999,999), so stoi cannot overflow or
    // throw below. An empty field is refused here as well, and a sign or an inner space fails the
    // digit test.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    *out = std::stoi(text);
    // The number is stored even when it is over the limit, so callers must go by the result and
    // not by the stored value.
    return *out <= max;
}

// The table a file is read from: the folder's own, or else the built-in one.
std::string Source(const std::string& folder, const std::string& builtin, const char* name) {
    const fs::path own = fs::path(folder) / name;
    // Passing an error_code keeps is_regular_file from throwing when the path is missing or
    // unreadable; that simply selects the built-in file. The choice is made for each name
    // separately, so a folder may bring its own cast.txt and still use the built-in music.txt.
    std::error_code error;
    return fs::is_regular_file(own, error) ? own.string() : (fs::path(builtin) / name).string();
}

bool ReadLines(const std::string& path, std::vector<SourceLine>* lines, Diagnostics* diagnostics) {
    if (ReadSourceFile(path, path, lines)) return true;
    diagnostics->Error({path, 0}, "cannot read the file");
    return false;
}

// Names a story uses: words without spaces, each used once in its table.
bool ReadNames(const std::string& field, const SourcePos& where, std::map<std::string, int>* taken,
               std::vector<std::string>* names, Diagnostics* diagnostics) {
    *names = Split(field, ',');
    // `taken` maps each name to the line that first used it and is shared by all entries of one
    // table. Names are entered as they are checked and stay entered if the entry is refused later,
    // so a repeat further down is still reported against the first line. A name given twice within
    // one entry is caught the same way.
    if (names->size() > kMaxSpellings) {
        diagnostics->Error(where, "at most " + std::to_string(kMaxSpellings) + " names for one entry, not " +
                                      std::to_string(names->size()));
        return false;
    }
    for (const std::string& name : *names) {
        if (name.empty() || name.find_first_of(" \t") != std::string::npos) {
            diagnostics->Error(where, "'" + field + "' is not a list of names: names are words without spaces, "
                                      "separated by commas");
            return false;
        }
        const auto [at, fresh] = taken->emplace(name, where.line);
        if (!fresh) {
            diagnostics->Error(where, "'" + name + "' already names the entry on line " + std::to_string(at->second));
            return false;
        }
    }
    return true;
}

// A file in the folder the game's files lie in: a plain name with the
// extension the game loads.
bool FileName(const std::string& name, const char* extension, const SourcePos& where, Diagnostics* diagnostics) {
    const std::string ext = extension;
    // The size test demands at least one character before the extension, so '.png' alone is
    // refused, and it keeps the subtraction after it from wrapping. The comparison is by exact
    // bytes: 'A.PNG' does not match '.png'.
    if (name.size() <= ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0 ||
        name.find_first_of("/\\") != std::string::npos) {
        diagnostics->Error(where, "'" + name + "' is not a file name ending in " + ext +
                                      " (files lie in the game's folder for them, without a path)");
        return false;
    }
    return true;
}

// Tells keys that belong to the packaging from keys nobody knows, so that ReadIdentity can pass
// over the former and report the latter.
bool IsPackagingKey(const std::string& key) {
    for (const char* k : {"version", "maintainer", "copyright", "licence", "icon", "language", "id"}) {
        if (key == k) return true;
    }
    for (const std::string stem : {"title[", "summary["}) {
        // The extra one asks for something between the brackets: 'title[de]' has 9 characters
        // against a stem of 6 and passes, while 'title[]' has 7 and does not.
        if (key.size() > stem.size() + 1 && key.compare(0, stem.size(), stem) == 0 && key.back() == ']') return true;
    }
    return false;
}

// Fills the identity through a map from key to field, then checks what can be judged only once the
// whole file is read: required keys, defaults, and the form of package and title. `seen` holds the
// line of each key's first use, both to find repeats and to give the later checks a line to point
// at.
void ReadIdentity(const std::string& path, GameIdentity* identity, Diagnostics* diagnostics) {
    std::vector<SourceLine> lines;
    if (!ReadLines(path, &lines, diagnostics)) return;
    std::map<std::string, std::string*> fields = {
        {"title", &identity->title},
        {"caption", &identity->caption},
        {"package", &identity->package},
        {"summary", &identity->summary},
        {"description", &identity->description},
    };
    std::map<std::string, int> seen;
    for (const SourceLine& line : lines) {
        if (IsComment(line.text)) continue;
        // The first colon ends the key, so a value may hold further colons. Without a colon the
        // key is the whole line, which is why npos is tested again before the key is believed.
        const size_t colon = line.text.find(':');
        const std::string key = Trim(line.text.substr(0, colon));
        // What only the packages say (version, maintainer, terms, icon, the
        // page's language, the names in other languages) is kelm-pack's to
        // read and check.
        if (colon != std::string::npos && IsPackagingKey(key)) continue;
        const auto field = fields.find(key);
        if (colon == std::string::npos || field == fields.end()) {
            diagnostics->Error(line.where, "'" + Trim(line.text) +
                                               "' is not 'KEY: value' with a KEY of title, caption, package, "
                                               "summary, description, version, maintainer, copyright, licence, "
                                               "icon, language, id, title[LANG] or summary[LANG]");
            continue;
        }
        const std::string value = Trim(line.text.substr(colon + 1));
        // The description is the one key that may repeat. This test must stand before the general
        // one for repeated keys, which would otherwise report the second row.
        if (key == "description" && seen.count(key)) {
            *field->second += "\n" + value;  // one line each row of the description
            continue;
        }
        // The first value stays in force; the repeat is reported and ignored.
        if (seen.count(key)) {
            diagnostics->Error(line.where, "a second '" + key + ":'; the first is on line " + std::to_string(seen[key]));
            continue;
        }
        seen[key] = line.where.line;
        *field->second = value;
        // An empty value has already been entered in `seen`, so it gives this one error and not
        // also the missing-line error below. Empty rows after the first description row do not
        // come here and serve as blank rows.
        if (value.empty()) diagnostics->Error(line.where, "'" + key + ":' is empty");
    }
    for (const char* key : {"title", "package", "summary"}) {
        if (!seen.count(key)) diagnostics->Error({path, 0}, std::string("no '") + key + ": ...' line");
    }
    // The defaults depend on whether the line was present, and are filled in after the loop
    // because the lines may come in any order.
    if (!seen.count("caption")) identity->caption = identity->title;
    if (!seen.count("description")) identity->description = identity->summary;
    // Debian's rule for a package name, which is also the file name of the
    // Windows folder and the web page.
    const std::string& package = identity->package;
    bool valid = package.size() >= 2;
    for (size_t i = 0; i < package.size() && valid; ++i) {
        const char c = package[i];
        // The three signs are allowed only from the second character on, so 'a-1' passes and '-a1'
        // does not. The loop stops at the first bad character because `valid` is part of its
        // condition.
        valid = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || (i > 0 && (c == '+' || c == '-' || c == '.'));
    }
    // A package line that is missing has been reported above; asking `seen` first avoids a second
    // error about the empty name.
    if (seen.count("package") && !valid) {
        diagnostics->Error({path, seen["package"]}, "package '" + package +
                                                       "' must be two or more of a-z, 0-9, '+', '-' and '.', "
                                                       "starting with a letter or digit");
    }
    if (seen.count("title") && identity->title.find_first_of("/\\:*?\"<>|") != std::string::npos) {
        diagnostics->Error({path, seen["title"]}, "title '" + identity->title +
                                                     "' names the game's folder on Windows and cannot hold any of / \\ : * ? \" < > |");
    }
}

// Reads the three kinds of line that cast.txt may hold, in any order among themselves. The order
// of the face lines and of the stage lines matters, since an entry's position in its list becomes
// its index in the game description.
void ReadCast(const std::string& path, FolderTables* tables, Diagnostics* diagnostics) {
    std::vector<SourceLine> lines;
    if (!ReadLines(path, &lines, diagnostics)) return;
    // Faces and stage sheets have separate name tables, so a face and a stage entry may share a
    // name, while two faces may not.
    std::map<std::string, int> faceNames, stageNames;
    int expressionsLine = 0;
    for (const SourceLine& line : lines) {
        if (IsComment(line.text)) continue;
        const std::vector<std::string> fields = Split(line.text, '|');
        const std::string& kind = fields[0];
        if (kind == "expressions" && fields.size() == 2) {
            if (expressionsLine != 0) {
                diagnostics->Error(line.where, "a second expressions line; the first is on line " +
                                                   std::to_string(expressionsLine));
                continue;
            }
            // Noted before the names are checked, so a refused expressions line still counts as
            // present and does not also cause the missing-line error at the end.
            expressionsLine = line.where.line;
            std::map<std::string, int> taken;
            std::vector<std::string> names = Split(fields[1], ',');
            if (names.size() > kMaxExpressions) {
                diagnostics->Error(line.where, std::to_string(names.size()) + " expressions; a sheet holds at most " +
                                                   std::to_string(kMaxExpressions) + " frames");
                continue;
            }
            for (const std::string& name : names) {
                // The emplace comes last in the condition, so only well-formed names are entered,
                // and a failed insertion means the name was used before. The loop goes on after an
                // error, so each bad name of the line is reported.
                if (name.empty() || name.find_first_of(" \t") != std::string::npos || !taken.emplace(name, 0).second) {
                    diagnostics->Error(line.where, "'" + name + "' is not an expression name: each is one word, "
                                                            "used once");
                }
            }
            tables->expressions = names;
            continue;
        }
        // The number of fields is part of recognising the kind: a face line has four and a stage
        // line five, so a line with the right word but a missing field gets the message that shows
        // the forms.
        const bool face = kind == "face" && fields.size() == 4;
        const bool stage = kind == "stage" && fields.size() == 5;
        if (!face && !stage) {
            diagnostics->Error(line.where, "expected 'face | names | name plate | picture.png', "
                                           "'stage | names | name plate | sheet.png | FRAMES in COLUMNSxROWS' "
                                           "or 'expressions | name, name, ...'");
            continue;
        }
        CastEntry entry;
        entry.where = line.where;
        entry.plate = fields[2];
        entry.picture = fields[3];
        // Both calls report their own faults, so there is only the line to drop. The picture is
        // not looked at when the names have already failed.
        if (!ReadNames(fields[1], line.where, face ? &faceNames : &stageNames, &entry.names, diagnostics) ||
            !FileName(entry.picture, ".png", line.where, diagnostics)) {
            continue;
        }
        if (entry.plate.empty()) {
            diagnostics->Error(line.where, "the name plate is empty");
            continue;
        }
        if (stage) {
            const std::string& grid = fields[4];
            const size_t in = grid.find(" in ");
            // The 'x' is sought from the ' in ' onwards. For '17 in 6x3', ' in ' is at 2 and 'x'
            // at 7, so the pieces are '17', then one character from position 6, '6', and then '3'.
            // The npos tests stand first in the condition below because the substr calls need both
            // positions.
            const size_t x = grid.find('x', in == std::string::npos ? 0 : in);
            if (in == std::string::npos || x == std::string::npos ||
                !Count(Trim(grid.substr(0, in)), 1000, &entry.frames) ||
                !Count(Trim(grid.substr(in + 4, x - in - 4)), 100, &entry.columns) ||
                !Count(Trim(grid.substr(x + 1)), 100, &entry.rows) || entry.frames == 0 || entry.columns == 0 ||
                entry.rows == 0) {
                diagnostics->Error(line.where, "'" + grid + "' is not 'FRAMES in COLUMNSxROWS' (for example '17 in 6x3')");
                continue;
            }
            if (entry.frames > kMaxExpressions) {
                diagnostics->Error(line.where, std::to_string(entry.frames) + " frames; the game keeps at most " +
                                                   std::to_string(kMaxExpressions) + " of a sheet");
                continue;
            }
            // The grid may have cells to spare but not too few: 17 frames fit 6x3, which has 18
            // cells, while 19 would not. Columns and rows are at most 100 here, so the product
            // stays far within an int.
            if (entry.frames > entry.columns * entry.rows) {
                diagnostics->Error(line.where, std::to_string(entry.frames) + " frames do not fit a grid of " +
                                                   std::to_string(entry.columns) + "x" + std::to_string(entry.rows));
                continue;
            }
        }
        std::vector<CastEntry>& list = face ? tables->faces : tables->stage;
        const int limit = face ? kMaxFaces : kMaxStageCast;
        // Entries are added one at a time, so equality is enough to catch the limit. The test
        // comes after the others, so only accepted entries use up a place.
        if (static_cast<int>(list.size()) == limit) {
            diagnostics->Error(line.where, face ? "a face past the game's " + std::to_string(limit) +
                                                      " (the character choice shows at most " + std::to_string(limit) + ")"
                                                : "a sprite sheet past the game's " + std::to_string(limit) +
                                                      " (its character table holds " + std::to_string(limit) + ")");
            continue;
        }
        list.push_back(entry);
    }
    if (expressionsLine == 0) diagnostics->Error({path, 0}, "no 'expressions | name, name, ...' line");
}

void ReadMusic(const std::string& path, const std::string& folder, FolderTables* tables, Diagnostics* diagnostics) {
    std::vector<SourceLine> lines;
    if (!ReadLines(path, &lines, diagnostics)) return;
    std::map<std::string, int> taken;
    for (const SourceLine& line : lines) {
        if (IsComment(line.text)) continue;
        const std::vector<std::string> fields = Split(line.text, '|');
        if (fields.size() != 3) {
            diagnostics->Error(line.where, "expected 'names | file.ogg | loop' with the loop in milliseconds, "
                                           "LOOPSTART or none");
            continue;
        }
        MusicEntry entry;
        entry.where = line.where;
        entry.file = fields[1];
        if (!ReadNames(fields[0], line.where, &taken, &entry.names, diagnostics) ||
            !FileName(entry.file, ".ogg", line.where, diagnostics)) {
            continue;
        }
        const std::string& loop = fields[2];
        // Three ways to give the loop: none is stored as -1, which no written number can produce
        // because Count takes no sign; LOOPSTART is worked out from the track; anything else must
        // be milliseconds, up to one day.
        if (loop == "none") {
            entry.loopMs = -1;
        } else if (loop == "LOOPSTART") {
            // The track is sought only in the sound folder of the story folder itself, even when
            // music.txt came from the built-in one. Checking for it first gives a message that
            // says where the file is expected.
            const fs::path own = fs::path(folder) / "sound" / entry.file;
            std::string error;
            std::error_code exists;
            if (!fs::is_regular_file(own, exists)) {
                diagnostics->Error(line.where, "LOOPSTART is read from the file itself, and " + own.string() +
                                                   " is not there; put the file there or give the loop in milliseconds");
                continue;
            }
            if (!OggLoopStartMs(own.string(), &entry.loopMs, &error)) {
                diagnostics->Error(line.where, error);
                continue;
            }
        } else if (!Count(loop, 24 * 3600 * 1000, &entry.loopMs)) {
            diagnostics->Error(line.where, "'" + loop + "' is not a loop: milliseconds, LOOPSTART or none");
            continue;
        }
        if (static_cast<int>(tables->music.size()) == kMaxTracks) {
            diagnostics->Error(line.where, "a track past the game's " + std::to_string(kMaxTracks) +
                                               " (its music table holds " + std::to_string(kMaxTracks) + ")");
            continue;
        }
        tables->music.push_back(entry);
    }
}

// Converts a text and names it in the error through `what`, so callers only pass the failure on.
bool Sjis(const std::string& utf8, const SourcePos& where, const char* what, std::string* out,
          Diagnostics* diagnostics) {
    if (platform::Utf8ToSjis(utf8, out)) return true;
    diagnostics->Error(where, std::string(what) + " '" + utf8 + "' has a character that Shift-JIS cannot hold");
    return false;
}

}  // namespace

// Turns the LOOPSTART comment, a sample number, into milliseconds rounded to the nearest. Sample
// 100000 at 44100 Hz is 2267.57 ms; adding half the rate before dividing gives 2268 where plain
// division would give 2267. The product is formed in long long, since a thousand times the sample
// number can pass the range of an int. On failure `error` is set and `loopMs` is left alone.
bool OggLoopStartMs(const std::string& path, int* loopMs, std::string* error) {
    OggVorbis_File file;
    // When ov_fopen fails it has closed the file itself, so this return needs no ov_clear. After
    // success, everything wanted is read first and ov_clear is called once, ahead of all the later
    // returns.
    if (ov_fopen(path.c_str(), &file) != 0) {
        *error = path + " is not an Ogg Vorbis file; export it as Ogg Vorbis";
        return false;
    }
    const vorbis_info* info = ov_info(&file, -1);
    // The comment lives in the file's structures: copied before they go.
    const char* found = vorbis_comment_query(ov_comment(&file, -1), "LOOPSTART", 0);
    const bool tagged = found != nullptr;
    const std::string value = tagged ? found : "";
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    const long rate = info != nullptr ? info->rate : 0;
    ov_clear(&file);
    int samples = 0;
    if (!tagged) {
        *error = path + " has no LOOPSTART comment; add one (the loop's first sample) or give the loop in milliseconds";
        return false;
    }
    // Count's nine digits are the real limit here, as the maximum passed lies above them. The rate
    // is tested too because it is the divisor below, and it is 0 when there was no stream
    // information.
    if (!Count(value, 1000000000, &samples) || rate <= 0) {
        *error = path + ": LOOPSTART '" + value + "' is not a sample number";
        return false;
    }
    // Samples count from 0, so a track of 1000 samples can loop from 999 at the latest. A negative
    // total means the library could not tell the length, and the check is then skipped.
    if (total >= 0 && samples >= total) {
        *error = path + ": LOOPSTART " + std::to_string(samples) + " is past the file's end (" +
                 std::to_string(total) + " samples)";
        return false;
    }
    *loopMs = static_cast<int>((static_cast<long long>(samples) * 1000 + rate / 2) / rate);
    return true;
}

// All three files are read even when an earlier one has errors, so the writer sees the faults of
// all of them together.
bool ReadFolderTables(const std::string& folder, const std::string& builtin, FolderTables* tables,
                      Diagnostics* diagnostics) {
    ReadIdentity(Source(folder, builtin, "game.txt"), &tables->identity, diagnostics);
    ReadCast(Source(folder, builtin, "cast.txt"), tables, diagnostics);
    ReadMusic(Source(folder, builtin, "music.txt"), folder, tables, diagnostics);
    return !diagnostics->HasErrors();
}

namespace {

// One record of the description: KIND, INDEX, TEXT, FILE, N1, N2, N3.
void Record(std::string* out, const std::string& kind, int index, const std::string& text,
            const std::string& file, int n1 = 0, int n2 = 0, int n3 = 0) {
    *out += kind + "," + std::to_string(index) + "," + text + "," + file + "," + std::to_string(n1) + "," +
            std::to_string(n2) + "," + std::to_string(n3) + "\n";
}

// A text of the description in Shift-JIS, short enough for its place in the
// game's tables and free of the bytes that end a field.
bool DescriptionText(const std::string& utf8, const SourcePos& where, const char* what, int capacity,
                     std::string* out, Diagnostics* diagnostics) {
    if (!Sjis(utf8, where, what, out, diagnostics)) return false;
    // Searching single bytes is sound in Shift-JIS: the second byte of a two-byte character is
    // 0x40 or above, so it cannot be mistaken for a comma or a line feed.
    if (out->find_first_of(",\n") != std::string::npos) {
        diagnostics->Error(where, std::string(what) + " '" + utf8 + "' cannot hold a comma");
        return false;
    }
    // The capacity includes the terminator, so a place of 32 bytes takes 31. Length is measured
    // after the conversion because the two encodings differ: a full-width kana is three bytes in
    // UTF-8 and two in Shift-JIS.
    if (static_cast<int>(out->size()) >= capacity) {
        diagnostics->Error(where, std::string(what) + " '" + utf8 + "' is " + std::to_string(out->size()) +
                                      " bytes in Shift-JIS; the game keeps at most " + std::to_string(capacity - 1));
        return false;
    }
    return true;
}

}  // namespace

// Writes the header record, the caption, the characters, the expressions, the music and a closing
// record, in that order. A text that fails its check is reported and its record left out, so after
// a false return the bytes may be incomplete and should not be used.
bool GameDescriptionBytes(const FolderTables& tables, std::string* bytes, Diagnostics* diagnostics) {
    std::string& out = *bytes;
    out.clear();
    int records = 0;
    Record(&out, "kelm-game", GameDescriptionVersion, "", "");
    ++records;
    std::string text;
    if (DescriptionText(tables.identity.caption, {"game.txt", 0}, "the caption", CaptionBytes, &text, diagnostics)) {
        Record(&out, "caption", 0, text, "");
        ++records;
    }
    // Faces and stage sheets share this one kind of record. The record is written only when both
    // texts pass, and a plate that fails leaves the path unchecked.
    auto character = [&](const CastEntry& entry, int index) {
        std::string plate, path;
        if (DescriptionText(entry.plate, entry.where, "the name plate", NameBytes, &plate, diagnostics) &&
            DescriptionText("resource/img/character/" + entry.picture, entry.where, "the picture's path", PathBytes,
                            &path, diagnostics)) {
            Record(&out, "character", index, plate, path, entry.frames, entry.columns, entry.rows);
            ++records;
        }
    };
    for (size_t i = 0; i < tables.faces.size(); ++i) character(tables.faces[i], static_cast<int>(i));
    // Stage sheets are numbered from FaceCount, not from the number of faces read, so their
    // indices stay the same when a story has fewer faces.
    for (size_t i = 0; i < tables.stage.size(); ++i) character(tables.stage[i], FaceCount + static_cast<int>(i));
    for (size_t i = 0; i < tables.expressions.size(); ++i) {
        // The tables keep expression names without their line, so an error here can point only at
        // cast.txt as a whole.
        if (DescriptionText(tables.expressions[i], {"cast.txt", 0}, "the expression", NameBytes, &text, diagnostics)) {
            Record(&out, "expression", static_cast<int>(i), text, "");
            ++records;
        }
    }
    for (size_t i = 0; i < tables.music.size(); ++i) {
        const MusicEntry& m = tables.music[i];
        if (DescriptionText("resource/sound/" + m.file, m.where, "the track's path", PathBytes, &text, diagnostics)) {
            Record(&out, "music", static_cast<int>(i), "", text, m.loopMs);
            ++records;
        }
    }
    // The closing record carries the number of records before it, the header included and itself
    // not. A caption, two characters, one expression and one track give 1 + 1 + 2 + 1 + 1, so 6.
    // Any new kind of record must raise the count as well.
    Record(&out, "end", records, "", "");
    return !diagnostics->HasErrors();
}

// Writes the identity in the same 'key: value' form that ReadIdentity takes, with the defaults
// already filled in. The keys meant for the packaging alone are not among them, as they were
// passed over in reading.
std::string IdentityText(const GameIdentity& identity) {
    std::string out = "# Written by kelm-storyc from the story folder's game.txt; the packaging reads it.\n";
    out += "title: " + identity.title + "\ncaption: " + identity.caption + "\npackage: " + identity.package +
           "\nsummary: " + identity.summary + "\n";
    size_t start = 0;
    while (true) {
        // Undoes the joining done in ReadIdentity: each row gets its own description line, so 'a',
        // line feed, 'b' becomes two lines. For the last row `end` is npos, and substr cuts the
        // oversized length down to what is left.
        const size_t end = identity.description.find('\n', start);
        out += "description: " + identity.description.substr(start, end - start) + "\n";
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

}  // namespace storyc
