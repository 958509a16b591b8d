// The story compiler on stories small enough to read in the test: what it
// writes for each directive, and where it reports each kind of fault.
#include <gtest/gtest.h>

#include "platform/font_file.h"
#include "platform/sjis.h"
#include "tests/storyc/story_source.h"

namespace {

// The compiled files are in Shift-JIS; converting them lets the expected text be written in this
// source's UTF-8.
std::string Utf8(const std::string& sjis) { return platform::SjisToUtf8(sjis.c_str()); }

// Staging that carries over, each one-line effect, a two-test item branch,
// a text choice, an off-stage voice and the end.
const char* const TinyStory = R"(# a comment
@bg corridor
@music 推理
@left 茜 smile
@right 悟 3
@gain i2
@set seen = 1
@se typeB
[茜] 一行目
      二行目
@stage hidden
@music none
[悟] 隠れた舞台
-> if has i2 and lacks i5: ask
-> else: end

*ask
+ はい -> yes
+ いいえ -> end

*yes
@se typeA
[朧] 声だけ
-> end
)";

// Compares whole files, so a column that moves or a value that leaks from one line to the next
// shows at once. Background, characters and expressions stay from line to line, and the stage
// stays hidden once hidden. The item, flag set and effect belong to one line and return to -1 on
// the next. The voice of 朧, who is not on stage, gets side 3.
TEST(StoryCompiler, WritesEveryColumnOfEveryFile) {
    const CompileResult r = CompileSources(TwelveItems(), {TinyStory});
    ASSERT_FALSE(r.diagnostics.HasErrors()) << r.Messages();

    EXPECT_EQ(Utf8(r.files[0].bytes),
              // rows, stage, left, right, expressions, side, bg, item, 0, choice, branch,
              // flag set, music, next, 0, effect
              "2,一行目,二行目,,1,4,8,1,3,1,1,2,0,-1,-1,0,3,-1,0,1\n"
              "1,隠れた舞台,,,0,4,8,1,3,2,1,-1,0,-1,0,-1,-1,-1,0,-1\n"
              "2,はい,いいえ,,0,4,8,1,3,0,1,-1,0,0,-1,-1,-1,-1,0,-1\n"
              "1,声だけ,,,0,4,8,1,3,3,1,-1,0,-1,-1,-1,-1,65535,0,0\n");
    EXPECT_EQ(r.files[1].bytes, "0,2,3,65535,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1\n");
    EXPECT_EQ(r.files[2].bytes, "1,2,5,-1,1,0,0,2,65535\n");
    EXPECT_EQ(r.files[3].bytes, "0,1\n");
    const std::string items = Utf8(r.files[4].bytes);
    EXPECT_EQ(items.substr(0, items.find('\n') + 1), "品0,説明0の一,説明0の二\n");
    // One line feed a record, so this counts the twelve items.
    EXPECT_EQ(std::count(items.begin(), items.end(), '\n'), 12);

    // The end is reached from the choice and from the voice.
    EXPECT_EQ(r.routes.endingLines, (std::vector<int>{2, 3}));
}

TEST(StoryCompiler, GridChoicesFillEveryCellAndLabelsCrossFiles) {
    const CompileResult r = CompileSources(TwelveItems(), {
        "@gain i1\n誰？\n-> face 茜: b_start\n-> face 空: b_start\n"
        "-> face 文: end\n-> face 悟: b_start\n",
        "*b_start\n@gain i0\n何を見せる？\n-> item i1: end\n-> item *: again\n"
        "*again\nもう一度。\n-> b_start\n",
    });
    ASSERT_FALSE(r.diagnostics.HasErrors()) << r.Messages();
    EXPECT_EQ(r.files[1].bytes,
              "1,4,1,1,65535,1,-1,-1,-1,-1,-1,-1,-1,-1\n"
              "2,12,2,65535,2,2,2,2,2,2,2,2,2,2\n");
    EXPECT_EQ(r.story.lineWhere[1].file, "b.story");
    EXPECT_EQ(r.story.lineWhere[1].line, 3);
}

// Flags are numbered in the order they first appear, a as 0 and b as 1. The third line sets a = 1
// again and shares record 0 with the first. Setting a = 0 is another value, so it needs a record
// of its own.
TEST(StoryCompiler, SameFlagSetIsWrittenOnce) {
    const CompileResult r = CompileSources(TwelveItems(), {
        "@set a = 1\n一\n@set b = 2\n二\n@set a = 1\n三\n@set a = 0\n四\n-> end\n"});
    ASSERT_FALSE(r.diagnostics.HasErrors()) << r.Messages();
    EXPECT_EQ(r.files[3].bytes, "0,1\n1,2\n0,0\n");
    EXPECT_EQ(r.story.lines[2].flagSet, 0);
    EXPECT_EQ(r.story.flagNames, (std::vector<std::string>{"a", "b"}));
}

// One faulty script, compiled alone as a.story, with the line to be named and a part of the
// message.
struct FaultCase {
    const char* name;
    std::string script;
    int line;  // in a.story
    const char* says;
};

// Used to reach byte limits, which count Shift-JIS: あ takes two bytes there, so 64 of them make
// 128, just over the 126 a row may hold.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

std::string SeventeenFlags() {
    std::string script;
    for (int i = 0; i < 17; ++i) script += "@set f" + std::to_string(i) + " = 1\n行\n";
    return script + "-> end\n";
}

// Looks for the expected message among all that are reported; a script may give others too. That
// there is one error and no more is checked by the test of author mistakes below.
TEST(StoryCompiler, ReportsEachFaultAtItsFileAndLine) {
    const FaultCase cases[] = {
        {"unknown label", "一\n-> nowhere\n", 2, "unknown label 'nowhere'"},
        {"not Shift-JIS", "りんご🍎\n-> end\n", 1, "Shift-JIS cannot hold"},
        {"ASCII comma", "一\n  a, b\n-> end\n", 2, "ASCII comma"},
        {"row over 126 bytes", Repeat("あ", 64) + "\n-> end\n", 1, "at most 126"},
        {"fourth row", "一\n  二\n  三\n  四\n-> end\n", 4, "at most three rows"},
        {"fourth option", "+ 一 -> end\n+ 二 -> end\n+ 三 -> end\n+ 四 -> end\n", 4,
         "at most three options"},
        {"speaker off stage", "@left 悟 calm\n[茜] やあ\n-> end\n", 2, "not on stage"},
        {"a stand-in name of old", "@left raz calm\n一\n-> end\n", 1, "unknown character 'raz'"},
        {"expression beyond the sheet", "@left 文y 5\n一\n-> end\n", 1, "not an expression of 文y"},
        {"unknown music", "@music jazz\n一\n-> end\n", 1, "unknown music 'jazz'"},
        {"two items on one line", "@gain i1\n@gain i2\n一\n-> end\n", 2, "one item gained per line"},
        {"if without else", "一\n-> if has i0: end\n二\n-> end\n", 2, "needs an '-> else: label'"},
        {"flags and items in one branch", "@set f = 1\n一\n-> if f = 1 and has i0: end\n-> else: end\n",
         3, "either flags or items"},
        {"flag never set", "一\n-> if g = 1: end\n-> else: end\n", 2, "'g' is never set"},
        {"face grid with a gap", "誰？\n-> face 文: end\n", 2, "face '茜' shows in the grid"},
        {"runs off the end", "一\n二\n", 2, "runs off its end"},
        {"jump after a choice", "+ 一 -> end\n+ 二 -> end\n-> end\n", 3, "takes no '->'"},
        {"two ways out", "一\n-> end\n-> end\n", 3, "already says how it is left"},
        {"duplicate label", "*x\n一\n*x\n二\n-> x\n", 3, "label 'x' is already used"},
        {"seventeenth flag", SeventeenFlags(), 33, "seventeenth"},
        {"directive before no line", "一\n-> end\n@bg night\n", 3, "come before no line"},
        {"loop without a choice", "*a\n一\n-> b\n*b\n二\n-> a\n", 2, "loops forever without a choice"},
        {"line no play reaches", "一\n-> end\n二\n-> end\n", 3, "ever reaches this line"},
        {"branch that cannot fail", "@set f = 1\n一\n-> if f = 1: end\n-> else: never\n*never\n二\n-> end\n",
         6, "ever reaches this line"},
        {"item choice with nothing held", "何を？\n-> item i0: end\n", 1, "none of its items is held"},
    };
    for (const FaultCase& c : cases) {
        const CompileResult r = CompileSources(TwelveItems(), {c.script});
        EXPECT_TRUE(r.Says("a.story", c.line, c.says))
            << c.name << ": expected a.story:" << c.line << ": ... " << c.says << "\ngot:\n"
            << r.Messages();
    }
}

// The mistakes writers make, each answered by exactly one error that names
// their own file and line, labels, flags and items, and says what to do.
TEST(StoryCompiler, EachAuthorMistakeGetsOneErrorInTheAuthorsTerms) {
    platform::FontFile font;
    // Stops the test at once, since the width case depends on the font. The path is relative, so
    // the test must run in the game folder.
    ASSERT_TRUE(font.Load("resource/azuki.dft")) << "the build bakes the story font";
    storyc::WidthLimit byFont;
    // The limit holds a pointer, so the font must live as long as the limit is used; here both
    // last to the end of the test.
    byFont.font = &font;
    // Positions in a row count characters, not bytes: 𠮷 is the sixth and ♡ the twelfth, however
    // many bytes come before. In the width case each W takes 18 pixels; 30 make 540 and fit in
    // 544, and the 31st would reach 558. A suggestion is expected for a near miss such as 'hb' for
    // 'hub', and none for 'nowhere'.
    const struct {
        const char* name;
        std::string script;
        std::string error;
    } cases[] = {
        {"a jump at the end of a text row", "@left 悟 calm\n[悟] そらだって。 -> hub\n*hub\n二\n-> end\n",
         "a.story:2: error: '-> hub' at the end of a text row would be shown as text; "
         "put '-> hub' on a line of its own below the line"},
        {"a jump at the end of a second row", "一\n  二 -> end\n*x\n三\n-> end\n",
         "a.story:2: error: '-> end' at the end of a text row would be shown as text; "
         "put '-> end' on a line of its own below the line"},
        {"an if without else before a label", "@set f = 1\n一\n-> if f = 1: x\n*x\n二\n-> end\n",
         "a.story:3: error: an '-> if' needs an '-> else: label' right after it, for the plays "
         "its tests do not hold"},
        {"an if without else before a directive", "一\n-> if has i0: end\n@bg night\n二\n-> end\n",
         "a.story:2: error: an '-> if' needs an '-> else: label' right after it, for the plays "
         "its tests do not hold"},
        {"a misspelt label", "一\n-> hb\n*hub\n二\n-> end\n",
         "a.story:2: error: unknown label 'hb' (did you mean 'hub'?)"},
        {"a label nothing is like", "一\n-> nowhere\n*hub\n二\n-> end\n",
         "a.story:2: error: unknown label 'nowhere'"},
        {"a misspelt item", "@gain l1\n一\n-> end\n",
         "a.story:1: error: unknown item 'l1' (did you mean 'i1'?)"},
        {"a misspelt flag", "@set garden = 1\n一\n-> if gardn = 1: end\n-> else: end\n",
         "a.story:3: error: flag 'gardn' is never set (did you mean 'garden'?)"},
        {"a misspelt expression", "@left 文y smille\n一\n-> end\n",
         "a.story:1: error: 'smille' is not an expression of 文y (did you mean 'smile'?) "
         "(0 calm, 1 smile, 2 laugh, 3 surprised, 4 angry)"},
        {"a misspelt music", "@music 推里\n一\n-> end\n",
         "a.story:1: error: unknown music '推里' (did you mean '推理'?) (y1, 犯人はお前だ, y3, "
         "推理, y5, 会話1, 会話3, チャイム音, or none)"},
        {"a misspelt speaker", "@left 茜 calm\n[aco] やあ\n-> end\n",
         "a.story:2: error: unknown speaker 'aco' (did you mean 'ako'?) (the cast: 茜, 文, 文y, "
         "空, 悟, 渚, 朧)"},
        {"an unknown character", "@left 花子 calm\n一\n-> end\n",
         "a.story:1: error: unknown character '花子' (the cast: 茜, 文, 文y, 空, 悟, 渚, 朧)"},
        {"a misspelt face", "誰？\n-> face 茜: end\n-> face 空: end\n-> face 文: end\n-> face satoru: end\n",
         "a.story:5: error: unknown face 'satoru' (faces: 茜, 空, 文, 悟)"},
        {"a misspelt way on", "誰？\n-> fase 茜: end\n-> face *: end\n",
         "a.story:2: error: '-> fase 茜: end' is no way on (did you mean 'face'?); write "
         "'-> label', '-> end', '-> if TESTS: label', '-> else: label', '-> face NAME: label' "
         "or '-> item ID: label'"},
        {"an unknown label in a grid", "誰？\n-> face 茜: end\n-> face 空: end\n-> face 文: end\n"
         "-> face 悟: nowhere\n",
         "a.story:5: error: unknown label 'nowhere'"},
        {"an unknown label for the other cells", "誰？\n-> face 茜: end\n-> face *: nowhere\n",
         "a.story:3: error: unknown label 'nowhere'"},
        {"characters without a Shift-JIS form", "植え込みに𠮷田さんの傘♡\n-> end\n",
         "a.story:1: error: row has characters that Shift-JIS cannot hold: '𠮷' (character 6), "
         "'♡' (character 12) in 植え込みに𠮷田さんの傘♡"},
        {"a row too wide for the window", std::string(40, 'W') + "\n-> end\n",
         "a.story:1: error: row is 720 pixels wide; the window shows 544; it runs out at 'W' "
         "(character 31): " + std::string(40, 'W')},
        {"a line no play reaches", "一\n-> end\n二\n-> end\n",
         "a.story:3: error: no play from the start (a.story:1) ever reaches this line; lead to "
         "it with a label and '->', or remove it"},
        {"a route that never ends", "*a\n一\n-> b\n*b\n二\n-> a\n",
         "a.story:2: error: loops forever without a choice: a.story:2 -> a.story:5 -> a.story:2; "
         "give one of these lines a choice, a branch or '-> end'"},
        {"an item choice with nothing it offers held", "@gain i2\n@set f = 2\n何を？\n-> item i0: end\n-> item i1: end\n",
         "a.story:3: error: an item choice while none of its items is held (flags f = 2; items "
         "held: i2): the story stops here"},
    };
    for (const auto& c : cases) {
        const CompileResult r = CompileSources(TwelveItems(), {c.script}, byFont);
        // Equality with the whole output forbids follow-on errors and warnings. With the jump to
        // 'hb' unresolved, for instance, nothing leads to "hub", yet no second error may complain
        // that its line is never reached.
        EXPECT_EQ(r.Messages(), c.error + "\n") << c.name;
    }
}

TEST(StoryCompiler, ReportsItemFaultsInTheItemList) {
    struct {
        const char* name;
        std::string items;
        int line;
        const char* says;
    } const cases[] = {
        {"name over 63 bytes", "item long: " + Repeat("名", 32) + "\n", 1, "at most 63"},
        {"description over 127 bytes", "item long: 名\n  " + Repeat("説", 64) + "\n", 2, "at most 127"},
        {"comma in a name", "item c: 鍵,錠\n", 1, "ASCII comma"},
        {"third description row", "item r: 名\n  一\n  二\n  三\n", 4, "at most two description rows"},
        {"same id twice", "item i0: 名\n", 2, "listed twice"},
    };
    for (const auto& c : cases) {
        // The faulty item goes first, then the twelve good ones; the count
        // is then wrong too, which is reported separately.
        const CompileResult r = CompileSources(c.items + TwelveItems(), {"一\n-> end\n"});
        EXPECT_TRUE(r.Says("items.txt", c.line, c.says)) << c.name << "\ngot:\n" << r.Messages();
    }
    const CompileResult eleven =
        CompileSources(TwelveItems().substr(0, TwelveItems().rfind("item ")), {"一\n-> end\n"});
    EXPECT_TRUE(eleven.Says("items.txt", 31, "twelve item places")) << eleven.Messages();
}

TEST(StoryCompiler, WarnsWhenALineEnteredFromElsewhereKeepsTheStageWrittenAboveIt) {
    // "三" takes the silence of "二" above it, but the player comes to it
    // from the choice, where the music plays.
    const std::string script =
        "@music 推理\n+ 行く -> b\n+ 戻る -> c\n\n"
        "*c\n@music none\n二\n-> end\n"
        "*b\n三\n-> end\n";
    const CompileResult silent = CompileSources(TwelveItems(), {script});
    EXPECT_FALSE(silent.diagnostics.HasErrors()) << silent.Messages();
    EXPECT_TRUE(silent.Says("a.story", 10, "the music here is none", true)) << silent.Messages();
    EXPECT_TRUE(silent.Says("a.story", 10, "entered from a.story:2 where it is 推理", true))
        << silent.Messages();

    std::string restated = script;
    // The directive goes in right after the three characters of "*b\n", so the line states its own
    // music. That must silence every diagnostic, not just the one about music.
    restated.insert(restated.find("*b\n") + 3, "@music 推理\n");
    const CompileResult quiet = CompileSources(TwelveItems(), {restated});
    EXPECT_TRUE(quiet.diagnostics.All().empty()) << quiet.Messages();
}

// Without a font a row is measured in Shift-JIS bytes: 26 あ make 52 and just fit, 27 make 54. The
// limit itself is therefore allowed.
TEST(StoryCompiler, RowWidthLimitIsAnErrorOrAWarning) {
    const std::string fits = Repeat("あ", 26) + "\n-> end\n";
    const std::string tooWide = Repeat("あ", 27) + "\n-> end\n";
    storyc::WidthLimit width;  // 52 bytes, no font

    EXPECT_FALSE(CompileSources(TwelveItems(), {fits}, width).diagnostics.HasErrors());
    const CompileResult strict = CompileSources(TwelveItems(), {tooWide}, width);
    EXPECT_TRUE(strict.Says("a.story", 1, "54 bytes wide")) << strict.Messages();

    // The same row must give the same message, now as a warning, and the story then compiles
    // without errors.
    width.warnOnly = true;
    const CompileResult lenient = CompileSources(TwelveItems(), {tooWide}, width);
    EXPECT_FALSE(lenient.diagnostics.HasErrors()) << lenient.Messages();
    EXPECT_TRUE(lenient.Says("a.story", 1, "54 bytes wide", true)) << lenient.Messages();
}

}  // namespace
