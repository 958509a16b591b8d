// The tables a story folder gives its game (game.txt, cast.txt, music.txt):
// a folder without them is the built-in game, a malformed one is named at
// its file and line, a loop can come from the Ogg file's own LOOPSTART, the
// game folder the build made describes exactly what its story folder says,
// and the compiler takes a folder of any cast.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/sjis.h"
#include "story/game_description.h"
#include "tools/ogg/ogg_encoder.h"
#include "tools/storyc/story_folder.h"

namespace {

namespace fs = std::filesystem;

// Owns one scratch folder: the constructor makes it empty and the destructor deletes it with
// everything inside. It must not be copied, since a copy would hold the same path and the first of
// the two to go would delete the folder under the other.
class Folder {
public:
    // The process id keeps test programs running at the same time apart; the counter keeps apart
    // the folders of one process, as where a test holds two at once.
    Folder() : path_(fs::temp_directory_path() / ("kelm-folder-" + std::to_string(getpid()) + "-" +
                                                  std::to_string(next_++))) {
        // A run that ended without its destructors may have left a folder under the same process
        // id, and stale tables in it would be read as the test's own.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~Folder() { fs::remove_all(path_); }
    // The name may hold subfolders: "sound/theme.ogg" makes sound first. Binary mode writes the
    // text byte for byte, so line numbers and UTF-8 names arrive as given.
    void Write(const std::string& name, const std::string& text) const {
        fs::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name, std::ios::binary) << text;
    }
    // `seconds` of a quiet tone at 44100 Hz with the given comments.
    void WriteOgg(const std::string& name, double seconds, const std::vector<std::string>& comments) const {
        // One channel, so samples and sample positions are the same count: 1.0 second is 44100
        // samples, the length the LOOPSTART cases are measured against.
        std::vector<float> samples(static_cast<size_t>(seconds * 44100));
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.2f * std::sin(i * 0.05f);
        const std::vector<unsigned char> bytes = ogg::EncodeVorbis(samples, 1, 44100, 0.2f, 1, comments);
        // An ASSERT returns from the function it stands in, so this helper has to return void, and
        // a failure here ends WriteOgg but not the test that called it.
        ASSERT_FALSE(bytes.empty());
        fs::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    std::string Path() const { return path_.string(); }

private:
    static inline int next_ = 0;
    fs::path path_;
};

// The outcome of one reading, tables and diagnostics together. Tests first require Messages() to
// be empty and only then rely on the tables.
struct Read {
    storyc::FolderTables tables;
    storyc::Diagnostics diagnostics;
    // Warnings are listed as well as errors, so a test that compares this with "" asks for a
    // reading without either.
    std::string Messages() const {
        std::string all;
        for (const storyc::Diagnostic& d : diagnostics.All()) all += storyc::Format(d) + "\n";
        return all;
    }
};

// The result of ReadFolderTables is not passed on; callers judge by the diagnostics. The second
// argument is the folder that stands in for each table the first one lacks.
Read ReadFolder(const std::string& folder) {
    Read r;
    storyc::ReadFolderTables(folder, KELM_BUILTIN_STORY_DIR, &r.tables, &r.diagnostics);
    return r;
}

// For tables that are expected to convert: the diagnostics are local and dropped, so a failure
// shows up only as the failed EXPECT. The bytes returned are Shift-JIS, not the UTF-8 of the
// tables.
std::string Description(const storyc::FolderTables& tables) {
    storyc::Diagnostics diagnostics;
    std::string bytes;
    EXPECT_TRUE(storyc::GameDescriptionBytes(tables, &bytes, &diagnostics));
    return bytes;
}

// Comparing the whole description covers every value the game is given at once. The caption and
// package are also pinned by hand, because two equally wrong readings would still agree with each
// other.
TEST(StoryFolderTables, AFolderWithoutTablesIsTheBuiltInGame) {
    Folder empty;
    const Read own = ReadFolder(empty.Path());
    const Read builtin = ReadFolder(KELM_BUILTIN_STORY_DIR);
    ASSERT_EQ(own.Messages(), "");
    ASSERT_EQ(builtin.Messages(), "");
    EXPECT_EQ(Description(own.tables), Description(builtin.tables));
    EXPECT_EQ(own.tables.identity.caption, "Kelm");
    EXPECT_EQ(own.tables.identity.package, "kelm");
}

// Two of the three tables are written and cast.txt is left out, so one folder shows both a
// replaced table and one taken from the built-in game.
TEST(StoryFolderTables, EachFileReplacesItsBuiltInOneWhole) {
    Folder folder;
    folder.Write("game.txt", "title: 灯台の鍵\npackage: lighthouse-key\nsummary: a short mystery\n");
    // The first track has two names, split at the comma. The second has no loop, which is stored
    // as -1 because 0 is itself a loop position, the very start of the track.
    folder.Write("music.txt", "theme, 主題 | theme.ogg | 1500\nbell | bell.ogg | none\n");
    const Read r = ReadFolder(folder.Path());
    ASSERT_EQ(r.Messages(), "");
    EXPECT_EQ(r.tables.identity.caption, "灯台の鍵") << "the caption defaults to the title";
    EXPECT_EQ(r.tables.identity.description, "a short mystery") << "the description to the summary";
    ASSERT_EQ(r.tables.music.size(), 2u);
    EXPECT_EQ(r.tables.music[0].names, (std::vector<std::string>{"theme", "主題"}));
    EXPECT_EQ(r.tables.music[0].loopMs, 1500);
    EXPECT_EQ(r.tables.music[1].loopMs, -1);
    EXPECT_EQ(r.tables.stage.size(), 7u) << "no cast.txt: the built-in cast";

    const std::string description = Description(r.tables);
    std::string caption;
    // The table keeps the caption in UTF-8 while the description holds Shift-JIS, so the expected
    // text must be converted before it is searched for.
    ASSERT_TRUE(platform::Utf8ToSjis("灯台の鍵", &caption));
    // The newlines at both ends tie the match to a whole row; without them a longer caption ending
    // in the same words could match.
    EXPECT_NE(description.find("\ncaption,0," + caption + ",,0,0,0\n"), std::string::npos) << description;
    // Both rows are in one search string, so they must also follow each other in the order of
    // music.txt. The bare file name has gained the resource/sound/ folder on the way.
    EXPECT_NE(description.find("\nmusic,0,,resource/sound/theme.ogg,1500,0,0\nmusic,1,,resource/sound/bell.ogg,-1,0,0\n"),
              std::string::npos) << description;
    // The six tracks the folder leaves empty are not there to be loaded.
    EXPECT_EQ(description.find("music,2,"), std::string::npos) << description;
}

TEST(StoryFolderTables, MistakesAreNamedAtTheirFileAndLine) {
    struct Case {
        const char* file;
        const char* text;
        const char* message;  // after "FOLDER/"
    };
    // These fill the four places for faces exactly, so the fifth line added below is the first
    // that can be refused.
    const std::string fourFaces = "face | a | a | a.png\nface | b | b | b.png\nface | c | c | c.png\nface | d | d | d.png\n";
    std::string nineTracks;
    for (int i = 0; i < 9; ++i) nineTracks += "t" + std::to_string(i) + " | t.ogg | 0\n";
    const std::string fiveFaces = fourFaces + "face | e | e | e.png\nexpressions | calm\n";
    // Case holds bare pointers, so fiveFaces and nineTracks must stay alive and unchanged until
    // the loop is done. The numbers sit just past each limit: a 4x4 grid has 16 cells for 17
    // frames, while 28 frames do fit 7x4 and can only fail on the limit of 27. A missing entry,
    // such as the package, has no line to point at, so its message names the file alone.
    const Case cases[] = {
        {"game.txt", "title Kelm\npackage: k2\nsummary: s\n",
         "game.txt:1: error: 'title Kelm' is not 'KEY: value' with a KEY of title, caption, package, summary, description, version, maintainer, copyright, licence, icon, language, id, title[LANG] or summary[LANG]"},
        {"game.txt", "title: T\nsummary: s\n", "game.txt: error: no 'package: ...' line"},
        {"game.txt", "title: T\nsummary: s\npackage: My Game\n",
         "game.txt:3: error: package 'My Game' must be two or more of a-z, 0-9, '+', '-' and '.', starting with a letter or digit"},
        {"game.txt", "title: Who Rang?\npackage: t\nsummary: s\n",
         "game.txt:1: error: title 'Who Rang?' names the game's folder on Windows and cannot hold any of / \\ : * ? \" < > |"},
        {"game.txt", "title: T\ntitle: U\npackage: t\nsummary: s\n",
         "game.txt:2: error: a second 'title:'; the first is on line 1"},
        {"cast.txt", "stage | 茜 | 茜 | ako.png | 17 in 6by3\nexpressions | calm\n",
         "cast.txt:1: error: '17 in 6by3' is not 'FRAMES in COLUMNSxROWS' (for example '17 in 6x3')"},
        {"cast.txt", "stage | 茜 | 茜 | ako.png | 17 in 4x4\nexpressions | calm\n",
         "cast.txt:1: error: 17 frames do not fit a grid of 4x4"},
        {"cast.txt", "stage | 茜 | 茜 | ako.png | 28 in 7x4\nexpressions | calm\n",
         "cast.txt:1: error: 28 frames; the game keeps at most 27 of a sheet"},
        {"cast.txt", fiveFaces.c_str(),
         "cast.txt:5: error: a face past the game's 4 (the character choice shows at most 4)"},
        {"cast.txt", "stage | 茜, ako | 茜 | ako.png | 1 in 1x1\nstage | 空, ako | 空 | bko.png | 1 in 1x1\nexpressions | calm\n",
         "cast.txt:2: error: 'ako' already names the entry on line 1"},
        {"cast.txt", "face | 茜 | 茜 | ako_f.jpg\nexpressions | calm\n",
         "cast.txt:1: error: 'ako_f.jpg' is not a file name ending in .png (files lie in the game's folder for them, without a path)"},
        {"cast.txt", "face | 茜 | 茜 | ako_f.png\n", "cast.txt: error: no 'expressions | name, name, ...' line"},
        {"cast.txt", "stage | 茜 | 茜 | ako.png\nexpressions | calm\n",
         "cast.txt:1: error: expected 'face | names | name plate | picture.png', 'stage | names | name plate | sheet.png | FRAMES in COLUMNSxROWS' or 'expressions | name, name, ...'"},
        {"music.txt", nineTracks.c_str(), "music.txt:9: error: a track past the game's 8 (its music table holds 8)"},
        {"music.txt", "theme | theme.ogg | 12s\n", "music.txt:1: error: '12s' is not a loop: milliseconds, LOOPSTART or none"},
        {"music.txt", "theme theme.ogg 0\n",
         "music.txt:1: error: expected 'names | file.ogg | loop' with the loop in milliseconds, LOOPSTART or none"},
    };
    // A new folder for each case keeps one case's broken table from being read with the next; the
    // tables not written come from the built-in game.
    for (const Case& c : cases) {
        Folder folder;
        folder.Write(c.file, c.text);
        const Read r = ReadFolder(folder.Path());
        // A search and not a comparison, because one mistake may bring further messages with it;
        // the expected one must be among them, complete with its path.
        EXPECT_NE(r.Messages().find(folder.Path() + "/" + c.message), std::string::npos)
            << c.file << ":\n" << c.text << "\ngave:\n" << r.Messages();
    }
}

TEST(StoryFolderTables, ANamePlateWithoutShiftJisIsNamedAtItsLine) {
    Folder folder;
    folder.Write("cast.txt", "face | 茜 | 茜♡ | ako_f.png\nexpressions | calm\n");
    const Read r = ReadFolder(folder.Path());
    ASSERT_EQ(r.Messages(), "");
    storyc::Diagnostics diagnostics;
    std::string bytes;
    EXPECT_FALSE(storyc::GameDescriptionBytes(r.tables, &bytes, &diagnostics));
    ASSERT_EQ(diagnostics.All().size(), 1u);
    EXPECT_EQ(storyc::Format(diagnostics.All()[0]),
              folder.Path() + "/cast.txt:1: error: the name plate '茜♡' has a character that Shift-JIS cannot hold");
}

TEST(StoryFolderTables, ALoopStartIsReadFromTheFileItself) {
    // A null message marks a case that must succeed, and only then is loopMs compared.
    struct Case {
        std::vector<std::string> comments;
        double seconds;
        int loopMs;             // when read
        const char* message;    // otherwise, after "FOLDER/"
    };
    // LOOPSTART counts samples, and the loop is kept in milliseconds: 22050 / 44100 * 1000 = 500,
    // and 33075 gives 750. The second case puts another comment first, so the reader has to look
    // past it. 88200 would be two seconds into a file of one.
    const Case cases[] = {
        {{"LOOPSTART=22050"}, 1.0, 500, nullptr},
        {{"TITLE=theme", "LOOPSTART=33075"}, 1.0, 750, nullptr},
        {{}, 1.0, 0, "music.txt:1: error: FOLDER/sound/theme.ogg has no LOOPSTART comment"},
        {{"LOOPSTART=88200"}, 1.0, 0,
         "music.txt:1: error: FOLDER/sound/theme.ogg: LOOPSTART 88200 is past the file's end (44100 samples)"},
        {{"LOOPSTART=half"}, 1.0, 0, "music.txt:1: error: FOLDER/sound/theme.ogg: LOOPSTART 'half' is not a sample number"},
    };
    for (const Case& c : cases) {
        Folder folder;
        // The table names the bare file, which the reader looks for under the folder's sound/, so
        // both must be written before ReadFolder runs.
        folder.Write("music.txt", "theme | theme.ogg | LOOPSTART\n");
        folder.WriteOgg("sound/theme.ogg", c.seconds, c.comments);
        const Read r = ReadFolder(folder.Path());
        if (c.message == nullptr) {
            ASSERT_EQ(r.Messages(), "");
            EXPECT_EQ(r.tables.music[0].loopMs, c.loopMs);
            continue;
        }
        std::string expected = folder.Path() + "/" + c.message;
        // The message names the Ogg file by its full path, known only now. The replacement changes
        // one FOLDER and throws if there is none, so each message in the table must hold that word
        // exactly once.
        expected.replace(expected.find("FOLDER"), 6, folder.Path());
        EXPECT_NE(r.Messages().find(expected), std::string::npos) << r.Messages();
    }

    // A file that is not there gets its own message, apart from that of a file without the
    // comment.
    Folder missing;
    missing.Write("music.txt", "theme | theme.ogg | LOOPSTART\n");
    EXPECT_NE(ReadFolder(missing.Path()).Messages().find("music.txt:1: error: LOOPSTART is read from the file itself, and " +
                                                         missing.Path() + "/sound/theme.ogg is not there"),
              std::string::npos);
    // The name ends in .ogg but the content does not begin like an Ogg file: the content decides.
    Folder notOgg;
    notOgg.Write("music.txt", "theme | theme.ogg | LOOPSTART\n");
    notOgg.Write("sound/theme.ogg", "RIFF....WAVEfmt ");
    EXPECT_NE(ReadFolder(notOgg.Path()).Messages().find("theme.ogg is not an Ogg Vorbis file"), std::string::npos);
}

// What the demo's folder (the built-in tables) and the template's say,
// written out by hand: the folder reader and the game built from it must
// both hold exactly this, so neither can pass by agreeing with the other.
struct Track {
    const char* file;
    int loopMs;
};
struct Member {
    int index;  // in the game's cast: the faces first, the stage cast from the fifth entry
    const char* plate;
    const char* picture;
    int frames, columns, rows;  // 0, 0, 0 for a face
};
// The cast lists filled places only. The template has faces 0 and 1 and goes on at 4, so places 2
// and 3 are expected to be empty.
struct KnownFolder {
    fs::path folder;
    const char* caption;
    std::vector<Track> music;
    std::vector<Member> cast;
};

std::vector<KnownFolder> KnownFolders() {
    // The demo and the template lie side by side, so one is found from the other. The built-in
    // path must not end in a slash, or parent_path would give the demo's folder itself.
    const fs::path stories = fs::path(KELM_BUILTIN_STORY_DIR).parent_path();
    return {
        {stories / "demo",
         "Kelm",
         {{"BGM_y1.ogg", 0},
          {"BGM_y2_犯人はお前だ.ogg", 17143},
          {"BGM_y3.ogg", 12000},
          {"BGM_y4_推理.ogg", 0},
          {"BGM_y5.ogg", 25263},
          {"会話1.ogg", 400},
          {"会話3.ogg", 750},
          {"チャイム音.ogg", -1}},
         {{0, "茜", "ako_f.png", 0, 0, 0},
          {1, "空", "bko_f.png", 0, 0, 0},
          {2, "文", "ane_f.png", 0, 0, 0},
          {3, "悟", "joshu_f.png", 0, 0, 0},
          {4, "茜", "ako.png", 17, 6, 3},
          {5, "文", "onee.png", 17, 6, 3},
          {6, "文", "oneey.png", 5, 5, 1},
          {7, "空", "bko.png", 17, 6, 3},
          {8, "悟", "joshu.png", 27, 7, 4},
          {9, "渚", "cko.png", 12, 4, 3},
          {10, "朧", "dko.png", 1, 1, 1}}},
        {stories / "template",
         "My Mystery",
         {{"BGM_y1.ogg", 0}, {"BGM_y3.ogg", 6000}},
         {{0, "灯", "ako_f.png", 0, 0, 0},
          {1, "守", "joshu_f.png", 0, 0, 0},
          {4, "灯", "ako.png", 17, 6, 3},
          {5, "守", "joshu.png", 27, 7, 4}}},
    };
}

TEST(StoryFolderTables, TheDemoAndTheTemplateReadAsTheirFoldersSay) {
    for (const KnownFolder& known : KnownFolders()) {
        // Adds the folder's name to every failure in this round, as the checks themselves print
        // only an index.
        SCOPED_TRACE(known.folder.string());
        const Read r = ReadFolder(known.folder.string());
        ASSERT_EQ(r.Messages(), "");
        EXPECT_EQ(r.tables.identity.caption, known.caption);
        ASSERT_EQ(r.tables.music.size(), known.music.size());
        for (size_t k = 0; k < known.music.size(); ++k) {
            EXPECT_EQ(r.tables.music[k].file, known.music[k].file) << k;
            EXPECT_EQ(r.tables.music[k].loopMs, known.music[k].loopMs) << k;
        }
        // The sum does not tell how the cast divides into faces and stage; the at() calls below
        // do, since they throw for a place that is missing from its list.
        ASSERT_EQ(r.tables.faces.size() + r.tables.stage.size(), known.cast.size());
        for (const Member& m : known.cast) {
            // The game numbers both lists in one row while the folder keeps them apart: index 3 is
            // faces[3], index 4 is stage[0] and index 10 is stage[6].
            const bool face = m.index < storyc::kMaxFaces;
            const storyc::CastEntry& e = face ? r.tables.faces.at(m.index) : r.tables.stage.at(m.index - storyc::kMaxFaces);
            EXPECT_EQ(e.plate, m.plate) << m.index;
            EXPECT_EQ(e.picture, m.picture) << m.index;
            EXPECT_EQ((std::vector<int>{e.frames, e.columns, e.rows}), (std::vector<int>{m.frames, m.columns, m.rows}))
                << m.index;
        }
    }
}

// The game folder this build made (the tests run in it) was compiled from
// KELM_STORY_DIR: built from the demo's or the template's folder, its
// description holds what that folder says, as written out above.
TEST(StoryFolderTables, TheBuiltGameHoldsWhatItsFolderSays) {
    const std::vector<KnownFolder> folders = KnownFolders();
    const auto known = std::find_if(folders.begin(), folders.end(), [](const KnownFolder& k) {
        std::error_code ec;
        // Compares the folders themselves, so another spelling of the path or a link still
        // matches. With the error code, a folder that cannot be looked up counts as no match
        // instead of throwing.
        return fs::equivalent(k.folder, KELM_STORY_DIR, ec);
    });
    if (known == folders.end()) GTEST_SKIP() << KELM_STORY_DIR << " is an author's own folder";
    static GameDescription built;
    std::string error;
    ASSERT_EQ(ReadGameDescription(GameDescriptionPath, &built, &error), 0) << error;
    EXPECT_EQ(platform::SjisToUtf8(built.caption), known->caption);
    // Goes through every place in the game's music table and not just the known tracks, so a
    // leftover track in a later place is caught: for the template those from 2 on.
    for (int k = 0; k < BgmCount; ++k) {
        const MusicTrack& t = built.music[k];
        if (k >= static_cast<int>(known->music.size())) {
            EXPECT_STREQ(t.path, "") << k;
            continue;
        }
        EXPECT_EQ(platform::SjisToUtf8(t.path), std::string("resource/sound/") + known->music[k].file);
        EXPECT_EQ(t.loopPositionMs, known->music[k].loopMs) << k;
    }
    // Sorted by place in the game's cast, with null for a place that must be empty. The pointers
    // lead into folders, which has to outlive them.
    std::vector<const Member*> cast(CharacterCount, nullptr);
    for (const Member& m : known->cast) cast.at(m.index) = &m;
    for (int k = 0; k < CharacterCount; ++k) {
        const CastPicture& p = built.cast[k];
        if (cast[k] == nullptr) {
            EXPECT_STREQ(p.picture, "") << k;
            continue;
        }
        EXPECT_EQ(platform::SjisToUtf8(p.picture), std::string("resource/img/character/") + cast[k]->picture) << k;
        EXPECT_EQ(platform::SjisToUtf8(p.name), cast[k]->plate) << k;
        EXPECT_EQ((std::vector<int>{p.frameCount, p.perRow, p.rows}),
                  (std::vector<int>{cast[k]->frames, cast[k]->columns, cast[k]->rows}))
            << k;
    }
    // The tables written out by hand hold no expressions, so these are compared with a fresh
    // reading of the same folder.
    const Read r = ReadFolder(KELM_STORY_DIR);
    ASSERT_EQ(r.Messages(), "");
    for (size_t k = 0; k < r.tables.expressions.size(); ++k) {
        EXPECT_EQ(platform::SjisToUtf8(built.expressions[k]), r.tables.expressions[k]);
    }
}

// Runs the command through the shell and returns its output and error text as one string, so
// diagnostics are caught too. The exit status is dropped: callers judge by the text and the files
// made. If the command cannot be started, the result is empty.
std::string RunCommand(const std::string& command) {
    std::string text;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    char buffer[512];
    for (size_t n; pipe != nullptr && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    // pclose waits for the command to end, so the files it writes are complete when the caller
    // looks for them.
    if (pipe != nullptr) pclose(pipe);
    return text;
}

// One compiler for every game: a folder with a cast and music of its own
// compiles, its game folder describes that cast, and each kind of the
// demo's media the author's game still shows is said once, as a warning.
TEST(StoryFolderTables, TheCompilerTakesAFolderOfAnyCast) {
    Folder folder;
    // Works on a copy because the game is written to a folder inside the story folder, which would
    // otherwise land in the template itself.
    fs::copy(KELM_TEMPLATE_DIR, folder.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const std::string out = RunCommand(std::string(KELM_STORYC) + " " + folder.Path() + " " + folder.Path() + "/game");
    ASSERT_TRUE(fs::exists(folder.Path() + "/game/resource/text/lines_test.dat")) << out;
    for (const char* kind : {"the title picture is the demo's", "the title music is the demo's",
                             "item pictures are the demo's", "buttons are the demo's"}) {
        const size_t at = out.find(kind);
        EXPECT_NE(at, std::string::npos) << kind << "\n" << out;
        // The second search starts one character after the first hit and must find nothing. If
        // there was no hit, npos + 1 wraps to 0 and the search just misses again, so a missing
        // warning fails once, not twice.
        EXPECT_EQ(out.find(kind, at + 1), std::string::npos) << "once: " << kind << "\n" << out;
    }
    EXPECT_EQ(out.find("error"), std::string::npos) << out;
    static GameDescription built;
    std::string error, path;
    ASSERT_TRUE(platform::Utf8ToSjis(folder.Path() + "/game/" + GameDescriptionPath, &path));
    ASSERT_EQ(ReadGameDescription(path.c_str(), &built, &error), 0) << error;
    // FaceCount is the index of the first stage entry, here the first stage line of the template's
    // cast.txt.
    EXPECT_EQ(platform::SjisToUtf8(built.cast[FaceCount].name), "灯");
    EXPECT_EQ(platform::SjisToUtf8(built.caption), "My Mystery");
    EXPECT_STREQ(built.cast[2].picture, "") << "two faces only";
    EXPECT_STREQ(built.music[1].path, "resource/sound/BGM_y3.ogg");
    EXPECT_EQ(built.music[1].loopPositionMs, 6000);
    // A sheet goes in cut into its grid's frames, 17 for the template's 灯.
    const std::string sheet = folder.Path() + "/game/resource/img/character/ako";
    // Frames are numbered from 0, so 17 of them end at 16.png. The 6x3 grid has 18 cells, and the
    // absence of 17.png shows that the unused last cell is not cut; the whole sheet must not be
    // there either.
    EXPECT_TRUE(fs::exists(sheet + ".frames/0.png") && fs::exists(sheet + ".frames/16.png"));
    EXPECT_FALSE(fs::exists(sheet + ".frames/17.png") || fs::exists(sheet + ".png"));
    EXPECT_TRUE(fs::exists(folder.Path() + "/game/resource/img/character/ako_f.png")) << "a face stays whole";
    EXPECT_TRUE(fs::exists(folder.Path() + "/game/resource/sound/BGM_y3.ogg")) << "the title's music";
}

}  // namespace
