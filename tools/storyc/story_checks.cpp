/*
 * Judges story records in memory, and the bytes of finished story files, and returns the faults as
 * a list instead of stopping at the first. The record checker compares the table sizes with the
 * game's limits; when those hold, it walks lines, choices, branches and items, then looks for
 * decision records that no line uses. Routes are played only after the records gave no finding,
 * because that step expects sound ones. The layout check stands apart from both and works on raw
 * bytes.
 */
#include "tools/storyc/story_checks.h"

#include <cstring>

#include "platform/sjis.h"
#include "tools/storyc/story_names.h"

namespace storyc {
namespace {

constexpr int32_t kNone = -1;

// Serves one run over one story. It holds a reference to the caller's view, so the view must
// outlive it, and its methods all append to the same list, which therefore follows the order of
// the calls in Run.
class RecordChecker {
public:
    explicit RecordChecker(const StoryView& story) : s_(story) {}
    std::vector<Finding> Run();

private:
    void Line(int i);
    void Choice(int i);
    void Branch(int i);
    void Items();
    void Usage();
    void Fail(StoryFile file, int record, std::string message) {
        findings_.push_back({file, record, std::move(message)});
    }
    // A move to another line: a record the lines file fills, or the end.
    bool IsTarget(int32_t line) const {
        return (line >= 0 && line < s_.lineCount) || line == kStoryEnd;
    }
    static bool InRange(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }
    // -1, or an index below `count`.
    static bool IsIndexOrNone(int32_t v, int count) { return v == kNone || InRange(v, 0, count - 1); }
    // Text of a fixed buffer: how many bytes, and whether it is whole
    // Shift-JIS (no lead byte cut off) without an ASCII comma.
    std::string TextFault(const char* text, int capacity, int maxBytes) const;

    const StoryView& s_;
    std::vector<Finding> findings_;
};

std::string RecordChecker::TextFault(const char* text, int capacity, int maxBytes) const {
    // strnlen stops at the capacity, so a buffer without a zero byte is not read past its end and
    // gives a length equal to the capacity. In a buffer of 8 bytes the longest text that passes is
    // 7.
    const int length = static_cast<int>(strnlen(text, capacity));
    if (length == capacity) return "is not terminated";
    if (length > maxBytes) {
        return "is " + std::to_string(length) + " bytes; at most " + std::to_string(maxBytes) +
               " are shown";
    }
    for (int i = 0; i < length; ++i) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b == ',') return "holds an ASCII comma";
        // A lead byte takes the next byte with it, so a second byte is never tested by itself. A
        // lead byte at the last position has no partner inside the length, which is the half
        // character reported here.
        if (platform::IsSjisLeadByte(b)) {
            if (i + 1 >= length) return "ends in half a character";
            ++i;
        }
    }
    return "";
}

void RecordChecker::Line(int i) {
    const LineRecord& l = s_.lines[i];
    auto fail = [&](const std::string& m) { Fail(StoryFile::Lines, i, m); };
    if (!InRange(l.rowCount, 1, 3)) fail("rowCount " + std::to_string(l.rowCount) + " is not 1 to 3");
    for (int k = 0; k < 3; ++k) {
        // The row is still an array here, so sizeof gives its full capacity, terminator included.
        // The loop covers all three rows whatever rowCount says, so a bad count cannot lead
        // outside the record.
        const std::string fault = TextFault(l.rows[k], sizeof l.rows[k], kMaxRowBytes);
        if (!fault.empty()) fail("row " + std::to_string(k + 1) + " " + fault);
        const bool empty = l.rows[k][0] == '\0';
        // With rowCount 2, rows 1 and 2 must hold text and row 3 must be empty.
        if (k < l.rowCount && empty) fail("row " + std::to_string(k + 1) + " is empty but counted");
        if (k >= l.rowCount && !empty) {
            fail("row " + std::to_string(k + 1) + " has text beyond rowCount " +
                 std::to_string(l.rowCount));
        }
    }
    if (!InRange(l.stageShown, 0, 1)) fail("stageShown is not 0 or 1");
    const int32_t sides[2] = {l.leftCharacter, l.rightCharacter};
    const int32_t expressions[2] = {l.leftExpression, l.rightExpression};
    for (int side = 0; side < 2; ++side) {
        const char* name = side == 0 ? "left" : "right";
        // An empty side ends here, so its expression is not looked at. For the others the
        // character is tested first, because the number of frames is looked up by character.
        if (sides[side] == kNone) continue;
        if (!InRange(sides[side], kFirstStageCharacter, kLastStageCharacter)) {
            fail(std::string(name) + " character " + std::to_string(sides[side]) +
                 " has no sprite sheet");
        } else if (!InRange(expressions[side], 0, SpriteFrameCount(sides[side]) - 1)) {
            fail(std::string(name) + " expression " + std::to_string(expressions[side]) +
                 " is not a frame of " + StageCharacterId(sides[side]));
        }
    }
    // Two empty sides are equal as well, hence the test for -1.
    if (l.leftCharacter != kNone && l.leftCharacter == l.rightCharacter) {
        fail("the same character stands on both sides");
    }
    if (!InRange(l.speakerSide, 0, 3)) fail("speakerSide " + std::to_string(l.speakerSide) + " is not 0 to 3");
    // Only values 1 and 2 point at a side, so only they need someone standing there.
    if (l.speakerSide == 1 && l.leftCharacter == kNone) fail("the left speaks but nobody stands there");
    if (l.speakerSide == 2 && l.rightCharacter == kNone) fail("the right speaks but nobody stands there");
    if (!InRange(l.background, 0, kBackgroundCount - 1)) fail("background " + std::to_string(l.background) + " is not 0 to 3");
    if (!IsIndexOrNone(l.gainItem, kItemCount)) fail("gainItem " + std::to_string(l.gainItem) + " is not an item");
    if (l.column12 != 0 || l.column18 != 0) fail("reserved columns 12 and 18 must be 0");
    if (!IsIndexOrNone(l.choice, s_.choiceCount)) fail("choice " + std::to_string(l.choice) + " is not a record of the choice file");
    if (!IsIndexOrNone(l.branch, s_.branchCount)) fail("branch " + std::to_string(l.branch) + " is not a record of the branch file");
    if (!IsIndexOrNone(l.flagSet, s_.flagSetCount)) fail("flagSet " + std::to_string(l.flagSet) + " is not a record of the flag-set file");
    if (!IsIndexOrNone(l.bgm, kTrackCount)) fail("bgm " + std::to_string(l.bgm) + " is not a track or -1");
    if (!IsIndexOrNone(l.soundEffect, kEffectCount)) fail("soundEffect " + std::to_string(l.soundEffect) + " is not 0, 1 or -1");
    if (l.nextLine != kNone && !IsTarget(l.nextLine)) {
        fail("nextLine " + std::to_string(l.nextLine) + " is not a line of the file nor the end");
    }
    // Choice, branch and nextLine are rival ways out of a line. With choice 4 set, both branch and
    // nextLine must be -1; all three at -1 passes too.
    if (l.choice != kNone && l.branch != kNone) fail("a line with a choice never takes its branch");
    if ((l.choice != kNone || l.branch != kNone) && l.nextLine != kNone) {
        fail("nextLine is never taken on a line with a choice or a branch");
    }
    // A bad index was reported above without leaving the method, so it is tested again before the
    // choice record is read. In a text choice the rows are the options: count 3 needs rowCount 3.
    if (l.choice >= 0 && l.choice < s_.choiceCount) {
        const ChoiceRecord& c = s_.choices[l.choice];
        if (c.kind == TextChoice && c.count != l.rowCount) {
            fail("a text choice of " + std::to_string(c.count) + " options on a line of " +
                 std::to_string(l.rowCount) + " rows");
        }
    }
}

void RecordChecker::Choice(int i) {
    const ChoiceRecord& c = s_.choices[i];
    auto fail = [&](const std::string& m) { Fail(StoryFile::Choices, i, m); };
    // A character choice shows faces only for entries 0 to 3.
    int maxCount = 0;
    // The kind sets the upper limit for count. An unknown kind gives no limit, so nothing more of
    // the record can be judged.
    switch (c.kind) {
    case TextChoice: maxCount = 3; break;
    case CharacterChoice: maxCount = kFaceCount; break;
    case ItemChoice: maxCount = kItemCount; break;
    default: fail("kind " + std::to_string(c.kind) + " is not 0, 1 or 2"); return;
    }
    // The count separates used targets from unused ones, so with a wrong count the loop below
    // would judge slots by the wrong rule.
    if (!InRange(c.count, 1, maxCount)) {
        fail("count " + std::to_string(c.count) + " is not 1 to " + std::to_string(maxCount));
        return;
    }
    // With count 3, slots 0 to 2 must lead to a line or the end, and slots 3 to 11 must hold -1.
    for (int k = 0; k < 12; ++k) {
        const int32_t t = c.targets[k];
        if (k < c.count && !IsTarget(t)) {
            fail("target " + std::to_string(k) + " is line " + std::to_string(t) +
                 ", not a line of the file nor the end");
        }
        if (k >= c.count && t != kNone) fail("unused target " + std::to_string(k) + " is not -1");
    }
}

void RecordChecker::Branch(int i) {
    const BranchRecord& b = s_.branches[i];
    auto fail = [&](const std::string& m) { Fail(StoryFile::Branches, i, m); };
    if (b.kind != 0 && b.kind != 1) fail("kind " + std::to_string(b.kind) + " is not 0 (flags) or 1 (items)");
    // An unknown kind is reported above and then measured against the flag limit, so the remaining
    // fields are still checked.
    const int limit = b.kind == 1 ? kItemCount : kFlagCount;
    int used = 0;
    for (int k = 0; k < 3; ++k) {
        // Gaps are allowed: the indexes -1, 5, -1 count as one test.
        if (b.testIndex[k] == kNone) continue;
        ++used;
        if (!InRange(b.testIndex[k], 0, limit - 1)) {
            fail("test " + std::to_string(k) + " names " + (b.kind == 1 ? "item " : "flag ") +
                 std::to_string(b.testIndex[k]) + ", which does not exist");
        }
    }
    if (used == 0) fail("tests nothing, so it always takes thenLine");
    if (!IsTarget(b.thenLine)) fail("thenLine " + std::to_string(b.thenLine) + " is not a line of the file nor the end");
    if (!IsTarget(b.elseLine)) fail("elseLine " + std::to_string(b.elseLine) + " is not a line of the file nor the end");
}

void RecordChecker::Items() {
    if (s_.itemCount != kItemCount) {
        // The record number is the count itself, one past the last item, since no single item is
        // at fault. The items that are there are still checked below.
        Fail(StoryFile::Items, s_.itemCount, "the file holds " + std::to_string(s_.itemCount) +
                                                 " items; the game has 12");
    }
    for (int i = 0; i < s_.itemCount; ++i) {
        const ItemRecord& item = s_.items[i];
        auto fail = [&](const std::string& m) { Fail(StoryFile::Items, i, m); };
        if (item.name[0] == '\0') fail("has no name");
        std::string fault = TextFault(item.name, sizeof item.name, kMaxItemNameBytes);
        if (!fault.empty()) fail("name " + fault);
        fault = TextFault(item.description1, sizeof item.description1, kMaxItemDescriptionBytes);
        if (!fault.empty()) fail("description row 1 " + fault);
        fault = TextFault(item.description2, sizeof item.description2, kMaxItemDescriptionBytes);
        if (!fault.empty()) fail("description row 2 " + fault);
    }
}

// A record no line names is either left over or a sign that the columns of
// the lines file have shifted.
void RecordChecker::Usage() {
    std::vector<bool> choices(s_.choiceCount), branches(s_.branchCount), flagSets(s_.flagSetCount);
    for (int i = 0; i < s_.lineCount; ++i) {
        const LineRecord& l = s_.lines[i];
        // Line reports a bad index but does not stop the run, so the bounds are tested again here;
        // without that, a wild index would write outside the vector.
        if (l.choice >= 0 && l.choice < s_.choiceCount) choices[l.choice] = true;
        if (l.branch >= 0 && l.branch < s_.branchCount) branches[l.branch] = true;
        if (l.flagSet >= 0 && l.flagSet < s_.flagSetCount) flagSets[l.flagSet] = true;
    }
    for (int i = 0; i < s_.choiceCount; ++i) {
        if (!choices[i]) Fail(StoryFile::Choices, i, "no line offers this choice");
    }
    for (int i = 0; i < s_.branchCount; ++i) {
        if (!branches[i]) Fail(StoryFile::Branches, i, "no line takes this branch");
    }
    for (int i = 0; i < s_.flagSetCount; ++i) {
        if (!flagSets[i]) Fail(StoryFile::FlagSets, i, "no line applies this flag set");
        // Flag sets have no pass of their own; this is where their flag index is checked.
        if (!InRange(s_.flagSets[i].flagIndex, 0, kFlagCount - 1)) {
            Fail(StoryFile::FlagSets, i, "flag " + std::to_string(s_.flagSets[i].flagIndex) +
                                             " is not 0 to 15");
        }
    }
}

std::vector<Finding> RecordChecker::Run() {
    if (s_.lineCount == 0) Fail(StoryFile::Lines, 0, "the story has no lines");
    // A table that is too long is reported at its first surplus record: indexes 0 to LineTableSize
    // - 1 fit, so LineTableSize is the first that does not. The three decision tables follow the
    // same rule.
    if (s_.lineCount > LineTableSize) Fail(StoryFile::Lines, LineTableSize, "more lines than the game holds");
    if (s_.choiceCount > DecisionTableSize) Fail(StoryFile::Choices, DecisionTableSize, "more choices than the game holds");
    if (s_.branchCount > DecisionTableSize) Fail(StoryFile::Branches, DecisionTableSize, "more branches than the game holds");
    if (s_.flagSetCount > DecisionTableSize) Fail(StoryFile::FlagSets, DecisionTableSize, "more flag sets than the game holds");
    // A fault in size ends the run here, before any record is read.
    if (!findings_.empty()) return findings_;
    for (int i = 0; i < s_.lineCount; ++i) Line(i);
    for (int i = 0; i < s_.choiceCount; ++i) Choice(i);
    for (int i = 0; i < s_.branchCount; ++i) Branch(i);
    Items();
    // Runs last, so complaints about unused records come after the faults in the fields
    // themselves.
    Usage();
    return findings_;
}

}  // namespace

const char* StoryFileName(StoryFile file) {
    switch (file) {
    case StoryFile::Lines: return "lines_test.dat";
    case StoryFile::Choices: return "choice_test.dat";
    case StoryFile::Branches: return "branch_test.dat";
    case StoryFile::FlagSets: return "flagset_test.dat";
    case StoryFile::Items: return "items_test.dat";
    }
    return "?";
}

std::string Describe(const Finding& f) {
    return std::string(StoryFileName(f.file)) + " record " + std::to_string(f.record) + ": " +
           f.message;
}

std::vector<Finding> CheckRecords(const StoryView& story) { return RecordChecker(story).Run(); }

std::vector<Finding> CheckStory(const StoryView& story, RouteSummary* summary) {
    std::vector<Finding> findings = CheckRecords(story);
    // On this path the summary is not written and keeps whatever the caller put in it.
    if (!findings.empty()) return findings;
    return CheckRoutes(story, summary);
}

// Scans single bytes without decoding characters. That works for Shift-JIS because a second byte
// is 0x40 or higher and so can never look like a comma or a line feed.
std::vector<std::string> CheckFileLayout(const std::string& bytes, int columns, int capacity) {
    std::vector<std::string> faults;
    // The loop compares the number of fields only at a line feed, so a last record without one
    // needs this test. Empty input has no records and gives no fault.
    if (!bytes.empty() && bytes.back() != '\n') {
        faults.push_back("the last record does not end in a line feed, so its last field is lost");
    }
    // Fields are counted from 1 because a line without commas still holds one: "7,0,3\n" has two
    // commas and three fields.
    int line = 1, fields = 1, fieldLength = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        const std::string where = "line " + std::to_string(line) + ": ";
        if (b == 0xFF) faults.push_back(where + "byte 0xFF, which the reader takes for the end");
        if (b == '\r') faults.push_back(where + "a carriage return");
        if (b == ',' || b == '\n') {
            // The capacity includes the terminator. With capacity 8 a field of 7 bytes passes and
            // one of 8 is reported.
            if (fieldLength >= capacity) {
                faults.push_back(where + "field " + std::to_string(fields) + " is " +
                                 std::to_string(fieldLength) + " bytes; the reader keeps " +
                                 std::to_string(capacity - 1));
            }
            fieldLength = 0;
        } else {
            ++fieldLength;
        }
        if (b == ',') ++fields;
        if (b == '\n') {
            if (fields != columns) {
                faults.push_back(where + std::to_string(fields) + " fields, not " +
                                 std::to_string(columns));
            }
            ++line;
            fields = 1;
        }
    }
    return faults;
}

}  // namespace storyc
