#include "tools/storyc/story_folder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>

#include "platform/sjis.h"
#include "tools/storyc/source_text.h"

namespace storyc {
namespace {

namespace fs = std::filesystem;

std::string Trim(const std::string& s) {
    const size_t start = s.find_first_not_of(" \t");
    if (start == std::string::npos) return "";
    return s.substr(start, s.find_last_not_of(" \t") - start + 1);
}

std::vector<std::string> Split(const std::string& s, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = s.find(separator, start);
        parts.push_back(Trim(s.substr(start, end == std::string::npos ? std::string::npos : end - start)));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

bool IsComment(const std::string& text) {
    const std::string t = Trim(text);
    return t.empty() || t[0] == '#';
}

// A whole number written in plain digits, up to `max`.
bool Count(const std::string& text, int max, int* out) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    *out = std::stoi(text);
    return *out <= max;
}

// The table a file is read from: the folder's own, or else the built-in one.
std::string Source(const std::string& folder, const std::string& builtin, const char* name) {
    const fs::path own = fs::path(folder) / name;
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
    if (name.size() <= ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0 ||
        name.find_first_of("/\\") != std::string::npos) {
        diagnostics->Error(where, "'" + name + "' is not a file name ending in " + ext +
                                      " (files lie in the game's folder for them, without a path)");
        return false;
    }
    return true;
}

bool IsPackagingKey(const std::string& key) {
    for (const char* k : {"version", "maintainer", "copyright", "licence", "icon", "language"}) {
        if (key == k) return true;
    }
    for (const std::string stem : {"title[", "summary["}) {
        if (key.size() > stem.size() + 1 && key.compare(0, stem.size(), stem) == 0 && key.back() == ']') return true;
    }
    return false;
}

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
                                               "icon, language, title[LANG] or summary[LANG]");
            continue;
        }
        const std::string value = Trim(line.text.substr(colon + 1));
        if (key == "description" && seen.count(key)) {
            *field->second += "\n" + value;  // one line each row of the description
            continue;
        }
        if (seen.count(key)) {
            diagnostics->Error(line.where, "a second '" + key + ":'; the first is on line " + std::to_string(seen[key]));
            continue;
        }
        seen[key] = line.where.line;
        *field->second = value;
        if (value.empty()) diagnostics->Error(line.where, "'" + key + ":' is empty");
    }
    for (const char* key : {"title", "package", "summary"}) {
        if (!seen.count(key)) diagnostics->Error({path, 0}, std::string("no '") + key + ": ...' line");
    }
    if (!seen.count("caption")) identity->caption = identity->title;
    if (!seen.count("description")) identity->description = identity->summary;
    // Debian's rule for a package name, which is also the file name of the
    // Windows folder and the web page.
    const std::string& package = identity->package;
    bool valid = package.size() >= 2;
    for (size_t i = 0; i < package.size() && valid; ++i) {
        const char c = package[i];
        valid = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || (i > 0 && (c == '+' || c == '-' || c == '.'));
    }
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

void ReadCast(const std::string& path, FolderTables* tables, Diagnostics* diagnostics) {
    std::vector<SourceLine> lines;
    if (!ReadLines(path, &lines, diagnostics)) return;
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
            expressionsLine = line.where.line;
            std::map<std::string, int> taken;
            std::vector<std::string> names = Split(fields[1], ',');
            if (names.size() > kMaxExpressions) {
                diagnostics->Error(line.where, std::to_string(names.size()) + " expressions; a sheet holds at most " +
                                                   std::to_string(kMaxExpressions) + " frames");
                continue;
            }
            for (const std::string& name : names) {
                if (name.empty() || name.find_first_of(" \t") != std::string::npos || !taken.emplace(name, 0).second) {
                    diagnostics->Error(line.where, "'" + name + "' is not an expression name: each is one word, "
                                                            "used once");
                }
            }
            tables->expressions = names;
            continue;
        }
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
            if (entry.frames > entry.columns * entry.rows) {
                diagnostics->Error(line.where, std::to_string(entry.frames) + " frames do not fit a grid of " +
                                                   std::to_string(entry.columns) + "x" + std::to_string(entry.rows));
                continue;
            }
        }
        std::vector<CastEntry>& list = face ? tables->faces : tables->stage;
        const int limit = face ? kMaxFaces : kMaxStageCast;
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
        if (loop == "none") {
            entry.loopMs = -1;
        } else if (loop == "LOOPSTART") {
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

// A C string literal of any bytes: octal escapes end after three digits, so
// a digit after one cannot run into it.
std::string Literal(const std::string& bytes) {
    std::string out = "\"";
    for (unsigned char c : bytes) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F && c != '?') {
            out += static_cast<char>(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\%03o", c);
            out += escaped;
        }
    }
    return out + "\"";
}

std::string Spellings(const std::vector<std::string>& names) {
    std::string out = "{{";
    for (int i = 0; i < kMaxSpellings; ++i) {
        out += (i ? ", " : "") + (i < static_cast<int>(names.size()) ? Literal(names[i]) : std::string("nullptr"));
    }
    return out + "}}";
}

bool Sjis(const std::string& utf8, const SourcePos& where, const char* what, std::string* out,
          Diagnostics* diagnostics) {
    if (platform::Utf8ToSjis(utf8, out)) return true;
    diagnostics->Error(where, std::string(what) + " '" + utf8 + "' has a character that Shift-JIS cannot hold");
    return false;
}

std::string ShellQuoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string CMakeQuoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\' || c == '$' || c == ';') out += '\\';
        out += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return out + "\"";
}

}  // namespace

bool OggLoopStartMs(const std::string& path, int* loopMs, std::string* error) {
    OggVorbis_File file;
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
    if (!Count(value, 1000000000, &samples) || rate <= 0) {
        *error = path + ": LOOPSTART '" + value + "' is not a sample number";
        return false;
    }
    if (total >= 0 && samples >= total) {
        *error = path + ": LOOPSTART " + std::to_string(samples) + " is past the file's end (" +
                 std::to_string(total) + " samples)";
        return false;
    }
    *loopMs = static_cast<int>((static_cast<long long>(samples) * 1000 + rate / 2) / rate);
    return true;
}

bool ReadFolderTables(const std::string& folder, const std::string& builtin, FolderTables* tables,
                      Diagnostics* diagnostics) {
    ReadIdentity(Source(folder, builtin, "game.txt"), &tables->identity, diagnostics);
    ReadCast(Source(folder, builtin, "cast.txt"), tables, diagnostics);
    ReadMusic(Source(folder, builtin, "music.txt"), folder, tables, diagnostics);
    return !diagnostics->HasErrors();
}

bool FolderTablesHeader(const FolderTables& tables, const FolderTables& builtin, std::string* header,
                        Diagnostics* diagnostics) {
    std::string& h = *header;
    h = "// Made by the build from the story folder's tables; edit those instead.\n#pragma once\n\n";
    std::string caption;
    Sjis(tables.identity.caption, {"game.txt", 0}, "caption", &caption, diagnostics);
    h += "#define KELM_GAME_CAPTION " + Literal(caption) + "\n\n";

    // The game's side, in Shift-JIS: pictures by character entry (faces
    // first, then the sheets), tracks by music entry.
    h += "#define KELM_CAST_PICTURES \\\n";
    auto picture = [&](const CastEntry* entry, int slot) {
        std::string plate;
        if (entry != nullptr) Sjis(entry->plate, entry->where, "name plate", &plate, diagnostics);
        const std::string path = entry != nullptr ? "resource/img/character/" + entry->picture : "";
        h += "    {" + Literal(plate) + ", " + Literal(path) + ", " +
             (entry != nullptr ? std::to_string(entry->frames) + ", " + std::to_string(entry->columns) + ", " +
                                     std::to_string(entry->rows)
                               : "0, 0, 0") +
             "}," + (slot + 1 < kMaxFaces + kMaxStageCast ? " \\\n" : "\n\n");
    };
    for (int i = 0; i < kMaxFaces; ++i) picture(i < (int)tables.faces.size() ? &tables.faces[i] : nullptr, i);
    for (int i = 0; i < kMaxStageCast; ++i) {
        picture(i < (int)tables.stage.size() ? &tables.stage[i] : nullptr, kMaxFaces + i);
    }
    h += "#define KELM_MUSIC_TRACKS \\\n";
    for (int i = 0; i < kMaxTracks; ++i) {
        std::string path;
        int loop = -1;
        if (i < (int)tables.music.size()) {
            Sjis("resource/sound/" + tables.music[i].file, tables.music[i].where, "file", &path, diagnostics);
            loop = tables.music[i].loopMs;
        }
        h += "    {" + Literal(path) + ", " + std::to_string(loop) + "}," + (i + 1 < kMaxTracks ? " \\\n" : "\n\n");
    }
    h += "#define KELM_BUILTIN_MUSIC_LOOPS";
    for (int i = 0; i < kMaxTracks; ++i) {
        h += (i ? ", " : " ") + std::to_string(i < (int)builtin.music.size() ? builtin.music[i].loopMs : -1);
    }
    h += "\n\n";

    // The compiler's side, in UTF-8: the names a story uses. It starts at
    // this comment, where the digest starts reading.
    h += "// The compiler's side\n";
    h += "#define KELM_FACE_COUNT " + std::to_string(tables.faces.size()) + "\n#define KELM_FACE_NAMES";
    for (const CastEntry& e : tables.faces) h += " " + Spellings(e.names) + ",";
    h += "\n#define KELM_STAGE_CAST_COUNT " + std::to_string(tables.stage.size()) + "\n#define KELM_STAGE_CAST";
    for (const CastEntry& e : tables.stage) {
        h += " \\\n    {" + Spellings(e.names) + ", " + Literal(e.plate) + ", " + std::to_string(e.frames) + "},";
    }
    h += "\n#define KELM_TRACK_COUNT " + std::to_string(tables.music.size()) + "\n#define KELM_TRACK_NAMES";
    for (const MusicEntry& e : tables.music) h += " \\\n    " + Spellings(e.names) + ",";
    h += "\n#define KELM_EXPRESSION_COUNT " + std::to_string(tables.expressions.size()) + "\n#define KELM_EXPRESSIONS";
    for (const std::string& e : tables.expressions) h += " " + Literal(e) + ",";
    h += "\n";
    h += "#define KELM_COMPILER_NAMES_DIGEST \"" + CompilerNamesDigest(h) + "\"\n";
    return !diagnostics->HasErrors();
}

std::string CompilerNamesDigest(const std::string& header) {
    const size_t start = header.find("// The compiler's side\n");
    const size_t end = header.find("#define KELM_COMPILER_NAMES_DIGEST");
    // FNV-1a: enough to tell two tables apart, not meant against anyone.
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = start == std::string::npos ? 0 : start; i < std::min(end, header.size()); ++i) {
        hash = (hash ^ static_cast<unsigned char>(header[i])) * 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

bool CompilerKnowsFolder(const std::string& folder, const std::string& builtin, const std::string& builtDigest,
                         Diagnostics* diagnostics) {
    Diagnostics quiet;
    FolderTables tables, builtinTables;
    std::string header;
    if (!ReadFolderTables(folder, builtin, &tables, &quiet) ||
        !ReadFolderTables(builtin, builtin, &builtinTables, &quiet) ||
        !FolderTablesHeader(tables, builtinTables, &header, &quiet)) {
        return true;
    }
    if (CompilerNamesDigest(header) == builtDigest) return true;
    diagnostics->Error({folder, 0}, "this compiler was built for another cast or music than this folder's "
                                    "cast.txt and music.txt; build the game from this folder (-DKELM_STORY_DIR=" +
                                        folder + ") and use that build's kelm-storyc");
    return false;
}

std::string IdentityCMake(const GameIdentity& identity) {
    return "set(KELM_GAME_TITLE " + CMakeQuoted(identity.title) + ")\n" +
           "set(KELM_PACKAGE_NAME " + CMakeQuoted(identity.package) + ")\n" +
           "set(KELM_PACKAGE_SUMMARY " + CMakeQuoted(identity.summary) + ")\n" +
           "set(KELM_PACKAGE_DESCRIPTION " + CMakeQuoted(identity.description) + ")\n";
}

std::string IdentityShell(const GameIdentity& identity) {
    return "title=" + ShellQuoted(identity.title) + "\npackage=" + ShellQuoted(identity.package) +
           "\nsummary=" + ShellQuoted(identity.summary) + "\n";
}

}  // namespace storyc
