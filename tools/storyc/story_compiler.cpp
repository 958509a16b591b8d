/*
 * Turns parsed script lines and items into the records the game reads: labels, flags and items
 * become indices, and texts go from UTF-8 to Shift-JIS. CompileStoryFolder reads the sources and
 * passes them to CompileStory, whose Compiler numbers labels and flags first and then makes one
 * record per script line, adding choice, branch and flag set records as the lines need them.
 * Faults go into the shared Diagnostics and work goes on where it can, so one run may report
 * several; the result counts only while HasErrors() is false. CheckCompiledStory comes after that,
 * to check the records and format the files.
 */
#include "tools/storyc/story_compiler.h"

#include <cstring>
#include <filesystem>
#include <map>

#include "platform/sjis.h"
#include "tools/storyc/story_names.h"
#include "tools/storyc/text_util.h"

namespace storyc {
namespace {

// What it means depends on the field: no choice, branch or flag set, nobody speaking, an unused
// test, or in nextLine "go on to the line written after this one". Target() also returns it for a
// label it could not resolve, after an error.
constexpr int32_t kNone = -1;
// Stored in ChoiceRecord::kind for an item grid, where text and face choices store TextChoice and
// CharacterChoice.
constexpr int32_t kItemChoiceKind = 2;

// Compiles one story. It keeps references to the script, the items and the width limit, so these
// must outlive it, and Run() moves the result out, so an instance serves for one run.
class Compiler {
public:
    Compiler(const std::vector<ScriptLine>& script, const std::vector<ItemSource>& items,
             const WidthLimit& width, Diagnostics* out)
        : script_(script), items_(items), width_(width), out_(out) {}

    CompiledStory Run();

private:
    void Items();
    void Labels();
    void CarriedOverStage();
    void Flags();
    LineRecord Line(int index);
    int32_t Choice(const ScriptLine& line);
    int32_t Branch(const ScriptLine& line);
    int32_t FlagSet(const ScriptLine& line);
    int32_t Target(const NameRef& target);
    // Converts one text to Shift-JIS and checks it against `maxBytes` and,
    // when `drawnInWindow`, against the width of the message window.
    std::string Text(const SourcePos& at, const std::string& utf8, int maxBytes,
                     const char* what, bool drawnInWindow = true);
    void Width(const SourcePos& at, const std::string& sjis, const std::string& utf8);

    const std::vector<ScriptLine>& script_;
    const std::vector<ItemSource>& items_;
    const WidthLimit& width_;
    Diagnostics* out_;
    CompiledStory story_;
    // Label name to the index of its script line, which is also the index of its line record
    // because Run() adds exactly one record per script line.
    std::map<std::string, int> labels_;
    std::map<std::string, int> flags_;
    // Flag index and value to the flag set record that holds them, so that lines setting the same
    // flag to the same value share one record.
    std::map<std::pair<int, int>, int> flagSets_;
};

// Labels() and Flags() must come before the loop: Line() looks names up in their maps, and a line
// may jump forward to a label or test a flag that is set only further down the script.
CompiledStory Compiler::Run() {
    Items();
    Labels();
    Flags();
    for (size_t i = 0; i < script_.size(); ++i) {
        story_.lines.push_back(Line(static_cast<int>(i)));
        story_.lineWhere.push_back(script_[i].where);
        story_.lineLabels.emplace_back();
        for (const NameRef& label : script_[i].labels) story_.lineLabels.back().push_back(label.name);
    }
    // The stage check follows the finished choices, branches and jumps. After an error some of
    // these are kNone, which would read as "goes on to the next line" and give warnings about ways
    // through the story that nobody wrote.
    if (!out_->HasErrors()) CarriedOverStage();
    if (script_.empty()) out_->Error({"(story)", 0}, "the story has no lines");
    if (static_cast<int>(script_.size()) > LineTableSize) {
        out_->Error(script_[LineTableSize].where, "the game holds at most 65535 lines");
    }
    // story_ is a member, so a plain return would copy the whole story.
    return std::move(story_);
}

// Returns an empty string after a fault in the text itself, so callers copy nothing and carry on
// to find further faults. A row that is merely too wide is reported by Width() and still returned.
std::string Compiler::Text(const SourcePos& at, const std::string& utf8, int maxBytes,
                           const char* what, bool drawnInWindow) {
    // A search by bytes is enough, since in UTF-8 the byte of an ASCII comma never occurs inside a
    // longer character.
    if (utf8.find(',') != std::string::npos) {
        out_->Error(at, std::string(what) +
                            " has an ASCII comma, which would end the field; use 、 or ，");
        return "";
    }
    std::string sjis;
    if (!platform::Utf8ToSjis(utf8, &sjis)) {
        // Name each character, and where it stands: 𠮷 and 吉 look alike.
        std::string which;
        int count = 0;
        const std::vector<std::string> characters = Utf8Characters(utf8);
        // The conversion of the whole text only says that it failed, so each character is tried
        // alone. Positions count characters from 1, not bytes.
        for (size_t k = 0; k < characters.size(); ++k) {
            std::string one;
            if (platform::Utf8ToSjis(characters[k], &one)) continue;
            which += (count++ ? ", '" : "'") + characters[k] + "' (character " +
                     std::to_string(k + 1) + ")";
        }
        out_->Error(at, std::string(what) + " has " +
                            (count == 1 ? "a character" : "characters") +
                            " that Shift-JIS cannot hold: " + which + " in " + utf8);
        return "";
    }
    // The limit is on the converted bytes, which differ from the source's: あ takes three bytes in
    // UTF-8 and two in Shift-JIS.
    if (static_cast<int>(sjis.size()) > maxBytes) {
        out_->Error(at, std::string(what) + " is " + std::to_string(sjis.size()) +
                            " bytes in Shift-JIS; at most " + std::to_string(maxBytes) + " fit");
        return "";
    }
    if (drawnInWindow) Width(at, sjis, utf8);
    return sjis;
}

// Without a font the row is judged by its Shift-JIS bytes; with one, by its glyphs and then its
// drawn pixels. A limit of 0 switches the matching width check off. warnOnly softens the width
// reports only: a missing glyph stays an error.
void Compiler::Width(const SourcePos& at, const std::string& sjis, const std::string& utf8) {
    auto report = [&](const std::string& message) {
        if (width_.warnOnly) {
            out_->Warning(at, message);
        } else {
            out_->Error(at, message);
        }
    };
    // Where the row runs out of the window: the first character that does
    // not fit, counted from 1, so the writer knows where to break it.
    auto overflow = [&](auto fits) {
        const std::vector<std::string> characters = Utf8Characters(utf8);
        std::string head;
        for (size_t k = 0; k < characters.size(); ++k) {
            std::string sjisHead;
            platform::Utf8ToSjis(head + characters[k], &sjisHead);
            if (!fits(sjisHead)) {
                return "; it runs out at '" + characters[k] + "' (character " +
                       std::to_string(k + 1) + ")";
            }
            head += characters[k];
        }
        return std::string();
    };
    if (width_.font == nullptr) {
        if (width_.maxBytes > 0 && static_cast<int>(sjis.size()) > width_.maxBytes) {
            report("row is " + std::to_string(sjis.size()) + " bytes wide; the window shows " +
                   std::to_string(width_.maxBytes) +
                   overflow([&](const std::string& h) {
                       return static_cast<int>(h.size()) <= width_.maxBytes;
                   }) +
                   ": " + utf8);
        }
        return;
    }
    for (const char* p = sjis.c_str(); *p != '\0';) {
        uint16_t code = 0;
        const int taken = platform::NextSjisCharacter(p, &code);
        if (taken == 0) break;
        // A space may lack a glyph without being reported. Other characters may not, and this runs
        // before the row is measured so that they are named even when the row is narrow enough.
        if (code != ' ' && width_.font->Find(code) == nullptr) {
            out_->Error(at, "the story font has no glyph for '" +
                                platform::SjisToUtf8(std::string(p, taken).c_str()) + "'");
        }
        p += taken;
    }
    const int pixels = platform::MeasureText(*width_.font, sjis.c_str());
    if (width_.maxPixels > 0 && pixels > width_.maxPixels) {
        report("row is " + std::to_string(pixels) + " pixels wide; the window shows " +
               std::to_string(width_.maxPixels) +
               overflow([&](const std::string& h) {
                   return platform::MeasureText(*width_.font, h.c_str()) <= width_.maxPixels;
               }) +
               ": " + utf8);
    }
}

// Items keep their order in items.txt, so an item's index here is the one that gains, item tests
// and item choices use. A wrong number of items is reported at the last one listed, and those
// listed are still converted.
void Compiler::Items() {
    if (static_cast<int>(items_.size()) != kItemCount) {
        const SourcePos at = items_.empty() ? SourcePos{"items.txt", 1} : items_.back().where;
        out_->Error(at, "the game has twelve item places; items.txt lists " +
                            std::to_string(items_.size()));
    }
    for (const ItemSource& source : items_) {
        // Zeroed first: the copies below bring no terminator of their own, and a description row
        // the writer left out stays empty.
        ItemRecord item{};
        const std::string name = Text(source.where, source.name, kMaxItemNameBytes, "item name");
        std::memcpy(item.name, name.data(), name.size());
        char* rows[2] = {item.description1, item.description2};
        for (size_t k = 0; k < source.description.size() && k < 2; ++k) {
            const SourceLine& row = source.description[k];
            const std::string text = Text(row.where, row.text, kMaxItemDescriptionBytes,
                                          "description row");
            std::memcpy(rows[k], text.data(), text.size());
        }
        story_.items.push_back(item);
        story_.itemWhere.push_back(source.where);
        story_.itemIds.push_back(source.id);
    }
}

void Compiler::Labels() {
    for (size_t i = 0; i < script_.size(); ++i) {
        for (const NameRef& label : script_[i].labels) {
            // emplace keeps the first use of a label, so after the error about a duplicate, jumps
            // still resolve to the earlier line. One line may carry several labels.
            auto [place, added] = labels_.emplace(label.name, static_cast<int>(i));
            if (!added) {
                out_->Error(label.where, "label '" + label.name + "' is already used at " +
                                             script_[place->second].where.file + ":" +
                                             std::to_string(script_[place->second].where.line));
            }
        }
    }
}

// Flags are numbered in the order they are first set.
void Compiler::Flags() {
    for (const ScriptLine& line : script_) {
        if (!line.setsFlag || flags_.count(line.flag.name)) continue;
        // A flag beyond the limit stays out of flags_, so FlagSet() finds no index for it and
        // returns kNone without a second message.
        if (static_cast<int>(flags_.size()) == kFlagCount) {
            out_->Error(line.flag.where, "the game has sixteen flags; '" + line.flag.name +
                                             "' would be the seventeenth");
            continue;
        }
        // The index is the flag's position in flagNames, so the two must grow together. Lines
        // setting door, key and door again give door 0 and key 1.
        flags_[line.flag.name] = static_cast<int>(story_.flagNames.size());
        story_.flagNames.push_back(line.flag.name);
    }
}

// An empty place ignores its expression, so two lines with nobody standing there compare as equal
// even when a leftover expression differs.
std::string Standing(int character, int expression) {
    if (character < 0) return "nobody";
    return std::string(StageCharacterId(character)) + " " + ExpressionName(expression);
}

// A line that does not restate a part of the stage takes it from the line
// written above it. When the line is also entered from elsewhere (a jump, a
// choice, a branch) where that part differs, the player sees a change
// nobody wrote: the music stopping, the stage going dark, someone appearing.
void Compiler::CarriedOverStage() {
    // One row per part of the stage. `name` gives the text that is both compared between lines and
    // shown in the warning, so two values with the same name count as no change.
    struct Part {
        StagePart bit;
        const char* what;
        const char* directive;
        std::string (*name)(const LineRecord&);
    };
    static const Part Parts[] = {
        {MusicPart, "the music", "@music", [](const LineRecord& l) { return TrackName(l.bgm); }},
        {StageShownPart, "the stage", "@stage",
         [](const LineRecord& l) { return std::string(l.stageShown > 0 ? "shown" : "hidden"); }},
        {BackgroundPart, "the background", "@bg",
         [](const LineRecord& l) { return BackgroundName(l.background); }},
        {LeftPart, "the left", "@left",
         [](const LineRecord& l) { return Standing(l.leftCharacter, l.leftExpression); }},
        {RightPart, "the right", "@right",
         [](const LineRecord& l) { return Standing(l.rightCharacter, l.rightExpression); }},
    };
    const int count = static_cast<int>(story_.lines.size());
    // The story's moves turned round: from[b] holds the lines that lead to b, in rising order
    // because `a` rises.
    std::vector<std::vector<int>> from(count);
    for (int a = 0; a < count; ++a) {
        const LineRecord& l = story_.lines[a];
        std::vector<int32_t> next;
        // A choice decides where the line goes before a branch does, and a branch before nextLine;
        // the last two are looked at only when the ones before are kNone.
        if (l.choice >= 0) {
            const ChoiceRecord& c = story_.choices[l.choice];
            next.assign(c.targets, c.targets + c.count);
        } else if (l.branch >= 0) {
            next = {story_.branches[l.branch].thenLine, story_.branches[l.branch].elseLine};
        } else {
            next = {l.nextLine == kNone ? a + 1 : l.nextLine};
        }
        for (int32_t b : next) {
            // Drops targets outside the table, such as the a + 1 of the last line, and a line
            // leading to itself, which cannot differ from itself.
            if (b >= 0 && b < count && b != a) from[b].push_back(a);
        }
    }
    for (int b = 0; b < count; ++b) {
        for (const Part& part : Parts) {
            // A part the writer restated right before this line is meant to change here, whichever
            // way the play comes in.
            if (script_[b].restated & part.bit) continue;
            const std::string here = part.name(story_.lines[b]);
            for (int a : from[b]) {
                const std::string there = part.name(story_.lines[a]);
                if (there == here) continue;
                const SourcePos& at = script_[a].where;
                out_->Warning(script_[b].where,
                              std::string(part.what) + " here is " + here +
                                  ", carried over from the lines written above, but this line "
                                  "is also entered from " + at.file + ":" +
                                  std::to_string(at.line) + " where it is " + there +
                                  "; restate it with " + part.directive);
                break;
            }
        }
    }
}

// Gives a line index, kStoryEnd or kNone. "end" is tested before the labels, and it is also among
// the names offered as a correction for a misspelt one.
int32_t Compiler::Target(const NameRef& target) {
    if (target.name == "end") return kStoryEnd;
    // A target the parser could not read (an '-> if' without its '-> else')
    // has been reported there already.
    if (target.name.empty()) return kNone;
    auto found = labels_.find(target.name);
    if (found == labels_.end()) {
        std::vector<std::string> names{"end"};
        for (const auto& [name, line] : labels_) names.push_back(name);
        out_->Error(target.where, "unknown label '" + target.name + "'" +
                                      DidYouMean(target.name, names));
        return kNone;
    }
    return found->second;
}

int32_t Compiler::FlagSet(const ScriptLine& line) {
    if (!line.setsFlag) return kNone;
    auto flag = flags_.find(line.flag.name);
    if (flag == flags_.end()) return kNone;  // reported by Flags()
    const auto key = std::make_pair(flag->second, line.flagValue);
    auto known = flagSets_.find(key);
    // Looked up before the limit is tested, so a full table still serves lines that repeat a known
    // flag and value. The place kept for a shared record is the first line that set it.
    if (known != flagSets_.end()) return known->second;
    const int index = static_cast<int>(story_.flagSets.size());
    if (index == kDecisionRecordCount) {
        out_->Error(line.flag.where, "the game holds at most 100 different flag sets");
        return kNone;
    }
    story_.flagSets.push_back({flag->second, line.flagValue});
    story_.flagSetWhere.push_back(line.flag.where);
    flagSets_[key] = index;
    return index;
}

// Needs at least one test, because the first one decides the kind for the whole record: 1 reads
// testIndex as items, 0 as flags. Slots without a test keep index -1 and value 0.
int32_t Compiler::Branch(const ScriptLine& line) {
    const int index = static_cast<int>(story_.branches.size());
    if (index == kDecisionRecordCount) {
        out_->Error(line.flowWhere, "the game holds at most 100 branches");
        return kNone;
    }
    BranchRecord branch{};
    branch.kind = line.tests.front().isItem ? 1 : 0;
    for (int k = 0; k < 3; ++k) {
        branch.testIndex[k] = kNone;
        branch.testValue[k] = 0;
        if (k >= static_cast<int>(line.tests.size())) continue;
        const Test& test = line.tests[k];
        if (test.isItem) {
            branch.testIndex[k] = test.item;
        } else {
            auto flag = flags_.find(test.flag.name);
            // Flags() has already gone through the whole script, so a name missing here is set on
            // no line, not merely on a later one.
            if (flag == flags_.end()) {
                std::vector<std::string> names(story_.flagNames);
                const std::string guess = DidYouMean(test.flag.name, names);
                out_->Error(test.where, "flag '" + test.flag.name + "' is never set" +
                                            (guess.empty() ? " (@set " + test.flag.name + " = ...)"
                                                           : guess));
            } else {
                branch.testIndex[k] = flag->second;
            }
        }
        branch.testValue[k] = test.value;
    }
    branch.thenLine = Target(line.thenTarget);
    branch.elseLine = Target(line.elseTarget);
    story_.branches.push_back(branch);
    story_.branchWhere.push_back(line.flowWhere);
    return index;
}

// A text choice has one target per option, in order. A face or item choice is a grid whose targets
// are indexed by cell, so each cell from 0 to count - 1 needs somewhere to lead.
int32_t Compiler::Choice(const ScriptLine& line) {
    const int index = static_cast<int>(story_.choices.size());
    if (index == kDecisionRecordCount) {
        out_->Error(line.flowWhere, "the game holds at most 100 choices");
        return kNone;
    }
    ChoiceRecord choice{};
    for (int32_t& target : choice.targets) target = kNone;
    if (line.flow == Flow::TextChoice) {
        choice.kind = TextChoice;
        choice.count = static_cast<int32_t>(line.options.size());
        for (size_t k = 0; k < line.options.size(); ++k) {
            choice.targets[k] = Target(line.options[k].target);
        }
    } else {
        const bool faces = line.flow == Flow::FaceChoice;
        choice.kind = faces ? CharacterChoice : kItemChoiceKind;
        const Option* rest = nullptr;
        int count = 0;
        for (const Option& o : line.options) {
            if (o.cell < 0) {
                rest = &o;
            } else if (o.cell + 1 > count) {
                // The grid reaches to the highest named cell. Items 0 and 2 without a "*" give
                // count 3, and item 1 is then reported below as leading nowhere.
                count = o.cell + 1;
            }
        }
        // "*" shows every cell there is: the four faces, or the whole bag.
        if (rest != nullptr) count = faces ? kFaceCount : kItemCount;
        choice.count = count;
        // A cell whose target is unknown has been reported with its label.
        bool named[12] = {};
        // A value below kNone marks the "*" label as not looked up yet. kNone would not do: a
        // failed lookup returns it, and the unknown label would be reported again for each cell.
        int32_t restTarget = kNone - 1;
        for (const Option& o : line.options) {
            if (o.cell < 0) continue;
            choice.targets[o.cell] = Target(o.target);
            named[o.cell] = true;
        }
        for (int k = 0; k < count; ++k) {
            // Tested by `named` and not by the target, which is kNone for an unknown label too.
            // With face 2 -> A and * -> B, the four targets come out as B, B, A, B.
            if (named[k]) continue;
            if (rest != nullptr) {
                // Once for all the cells it stands for.
                if (restTarget == kNone - 1) restTarget = Target(rest->target);
                choice.targets[k] = restTarget;
                continue;
            }
            const std::string cell = faces ? CharacterName(k) : items_[k].id;
            out_->Error(line.flowWhere,
                        std::string(faces ? "face '" : "item '") + cell +
                            "' shows in the grid but leads nowhere; give it a target or add '-> " +
                            (faces ? "face" : "item") + " *: label'");
        }
    }
    story_.choices.push_back(choice);
    story_.choiceWhere.push_back(line.flowWhere);
    return index;
}

// Fills the record for one script line and, through FlagSet(), Branch() and Choice(), may add
// records to the other tables. Those are therefore numbered in the order the lines are written.
LineRecord Compiler::Line(int index) {
    const ScriptLine& source = script_[index];
    LineRecord line{};
    line.rowCount = static_cast<int32_t>(source.rows.size());
    for (size_t k = 0; k < source.rows.size() && k < 3; ++k) {
        const SourceLine& row = source.rows[k];
        const std::string sjis = Text(row.where, row.text, kMaxRowBytes,
                                      source.flow == Flow::TextChoice ? "option" : "row");
        std::memcpy(line.rows[k], sjis.data(), sjis.size());
    }
    const Stage& stage = source.stage;
    line.stageShown = stage.shown ? 1 : 0;
    line.leftCharacter = stage.left;
    line.rightCharacter = stage.right;
    line.leftExpression = stage.leftExpression;
    line.rightExpression = stage.rightExpression;
    line.speakerSide = source.speakerSide;
    // The speaker is whoever stands on the speaking side at this line; with that side empty, or no
    // side given, it is -1.
    line.speakerCharacter = source.speakerSide == 1   ? stage.left
                            : source.speakerSide == 2 ? stage.right
                                                      : kNone;
    line.background = stage.background;
    line.gainItem = source.gainItem;
    line.column12 = 0;
    line.choice = kNone;
    line.branch = kNone;
    line.flagSet = FlagSet(source);
    line.bgm = stage.bgm;
    // Stands for the line written next unless the switch below changes it. It also stays so for
    // branches and choices, whose own records hold the targets.
    line.nextLine = kNone;
    line.column18 = 0;
    line.soundEffect = source.soundEffect;

    switch (source.flow) {
    case Flow::Next:
        // The last line has no line after it to go on to, so it needs a jump, a branch, a choice
        // or an end.
        if (index + 1 == static_cast<int>(script_.size())) {
            out_->Error(source.where, "the story runs off its end after this line; finish it "
                                      "with '-> end'");
        }
        break;
    case Flow::Jump: line.nextLine = Target(source.jumpTarget); break;
    case Flow::End: line.nextLine = kStoryEnd; break;
    case Flow::Branch: line.branch = Branch(source); break;
    case Flow::TextChoice:
    case Flow::FaceChoice:
    case Flow::ItemChoice: line.choice = Choice(source); break;
    }
    return line;
}

// Where a finding of the checks lies in the writer's files.
SourcePos Locate(const CompiledStory& story, const Finding& f) {
    const std::vector<SourcePos>* where = nullptr;
    switch (f.file) {
    case StoryFile::Lines: where = &story.lineWhere; break;
    case StoryFile::Choices: where = &story.choiceWhere; break;
    case StoryFile::Branches: where = &story.branchWhere; break;
    case StoryFile::FlagSets: where = &story.flagSetWhere; break;
    case StoryFile::Items: where = &story.itemWhere; break;
    }
    if (where->empty()) return {StoryFileName(f.file), 0};
    if (f.record >= 0 && f.record < static_cast<int>(where->size())) return (*where)[f.record];
    return where->back();
}

}  // namespace

// Fills `files` with the bytes to be written but writes nothing to disk. Formatting goes ahead
// even after findings, so the caller must look at `out` before using `files`.
void CheckCompiledStory(const CompiledStory& story, StoryFileText (&files)[kStoryFileCount],
                        RouteSummary* routes, Diagnostics* out) {
    StoryNames names;
    for (const SourcePos& at : story.lineWhere) {
        names.lines.push_back(std::filesystem::path(at.file).filename().string() + ":" +
                              std::to_string(at.line));
    }
    names.flags = story.flagNames;
    names.items = story.itemIds;
    // Only borrows: its pointers lead into `story` and the local `names`, so it must not outlive
    // this call. The values are matched by position and have to follow the order of StoryView's
    // fields.
    const StoryView view{
        story.lines.data(),    static_cast<int>(story.lines.size()),
        story.choices.data(),  static_cast<int>(story.choices.size()),
        story.branches.data(), static_cast<int>(story.branches.size()),
        story.flagSets.data(), static_cast<int>(story.flagSets.size()),
        story.items.data(),    static_cast<int>(story.items.size()),
        &names,
    };
    for (const Finding& f : CheckStory(view, routes)) out->Error(Locate(story, f), f.message);
    FormatStoryFiles(story, files);
    for (const StoryFileText& file : files) {
        for (const std::string& fault : CheckFileLayout(file.bytes, file.columns, file.capacity)) {
            out->Error({file.name, 0}, fault);
        }
    }
}

CompiledStory CompileStory(const std::vector<ScriptLine>& script,
                           const std::vector<ItemSource>& items, const WidthLimit& width,
                           Diagnostics* out) {
    return Compiler(script, items, width, out).Run();
}

// Returns an empty story, with an error in `out`, when the tables or the item list cannot be read
// or there is no script. Faults inside the files do not stop it, so item, script and compile
// errors can come out of the same run.
CompiledStory CompileStoryFolder(const std::string& folder, const std::string& builtinFolder,
                                 const WidthLimit& width, Diagnostics* out, FolderTables* tables) {
    FolderTables read;
    if (!ReadFolderTables(folder, builtinFolder, &read, out)) return {};
    UseFolderNames(read);
    // Handed over before the items and scripts are read, so the caller has the tables even if a
    // later step fails.
    if (tables != nullptr) *tables = read;
    std::vector<SourceLine> itemLines;
    const std::string itemsPath = folder + "/items.txt";
    if (!ReadSourceFile(itemsPath, itemsPath, &itemLines)) {
        out->Error({itemsPath, 0}, "cannot read the item list; a story folder needs items.txt "
                                   "with the game's twelve items");
        return {};
    }
    const std::vector<ItemSource> items = ParseItemList(itemLines, out);

    std::vector<std::vector<SourceLine>> files;
    for (const std::string& name : ListScriptFiles(folder)) {
        const std::string path = folder + "/" + name;
        files.emplace_back();
        // A script that cannot be read does not end the loop, so each unreadable file gets its own
        // error in one run.
        if (!ReadSourceFile(path, path, &files.back())) {
            out->Error({path, 0}, "cannot read this script file");
        }
    }
    if (files.empty()) {
        out->Error({folder, 0}, "no script files (*.story) in this folder");
        return {};
    }
    // The scripts are parsed together, in the order listed, because the stage carries on from one
    // file into the next.
    const std::vector<ScriptLine> script = ParseScript(files, items, out);
    return CompileStory(script, items, width, out);
}

}  // namespace storyc
