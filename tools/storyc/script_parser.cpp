// The script grammar, one source line at a time:
//   # comment            *label             @directive args
//   [speaker] text       narration text     (indented) another row
//   + option -> label    -> flow of the line above
#include "tools/storyc/script.h"

#include "tools/storyc/story_names.h"
#include "tools/storyc/text_util.h"

namespace storyc {
namespace {

// Also the limit on the options of a text choice, since each option takes up one row.
constexpr int kMaxRows = 3;
constexpr int kMaxTests = 3;
constexpr int kSpokenFromOffStage = 10;  // 朧: the only voice with a fixed name plate

// A state machine fed one source line at a time. Labels and directives gather in the pending
// members until a text row or a first option starts a ScriptLine, which takes them over; stage_ is
// copied into each line and carries on. The three open flags say what may still be added to the
// last line: open_ admits -> lines, rowsOpen_ indented rows and choiceOpen_ further + options.
// Call Line for each row, EndOfFile after each file and Finish once at the end, as it moves the
// result out.
class Parser {
public:
    Parser(const std::vector<ItemSource>& items, Diagnostics* out) : items_(items), out_(out) {}

    void Line(const SourceLine& line);
    // A line's rows and -> lines end with its file.
    void EndOfFile() { CloseLine(); }
    std::vector<ScriptLine> Finish();

private:
    void Directive(const SourcePos& at, const std::string& text);
    void FlowLine(const SourcePos& at, const std::string& text);
    void OptionLine(const SourcePos& at, const std::string& text);
    void TextLine(const SourcePos& at, const std::string& text);
    void ContinuationRow(const SourcePos& at, const std::string& text);
    ScriptLine& StartLine(const SourcePos& at);
    void CloseLine();
    bool ParseTests(const SourcePos& at, const std::string& text, std::vector<Test>* tests);
    bool SplitTarget(const SourcePos& at, const std::string& text, const std::string& arrow,
                     std::string* head, NameRef* target);
    void Character(const SourcePos& at, const std::vector<std::string>& w, bool left);
    void Error(const SourcePos& at, const std::string& message) { out_->Error(at, message); }
    std::string UnknownItem(const std::string& id) const;

    const std::vector<ItemSource>& items_;
    Diagnostics* out_;
    std::vector<ScriptLine> lines_;
    Stage stage_;
    // What the next line takes: labels and the one-line effects.
    std::vector<NameRef> labels_;
    // -1 stands for no item, and likewise for no sound effect below; setsFlag_ does that job for
    // the flag, whose value may be any number.
    int gainItem_ = -1;
    bool setsFlag_ = false;
    NameRef flag_;
    int flagValue_ = 0;
    int soundEffect_ = -1;
    unsigned restated_ = 0;
    // Set by a label or directive and cleared when a line takes it over. pendingWhere_ keeps the
    // first of them, the place Finish reports if no line follows.
    bool somethingPending_ = false;
    SourcePos pendingWhere_;
    // The line that continuation rows and -> lines belong to.
    bool open_ = false;
    // Ends sooner than open_: a blank line or a -> line stops further rows, while -> lines are
    // still accepted.
    bool rowsOpen_ = false;
    bool choiceOpen_ = false;
};

// "-> label" at the end of a text row would be typed out as text while the
// story ran on into the next line written, the mistake no play shows until
// someone reads it; the arrow is taken off the row and reported.
std::string TrailingArrow(std::string* row) {
    // Returns the message to report, or "" with the row untouched. "Go in -> hall" is cut to "Go
    // in" and reported.
    const size_t arrow = row->rfind("->");
    if (arrow == std::string::npos) return "";
    const std::string target = Trim(row->substr(arrow + 2));
    const std::vector<std::string> w = Words(target);
    // An arrow with nothing after it, or with a single word that could not be a label, stays as
    // text. Several words are always reported, because they may be a form such as "-> if has key:
    // hall".
    if (w.empty() || (w.size() == 1 && !IsId(w[0]))) return "";
    const std::string flow = "-> " + target;
    *row = Trim(row->substr(0, arrow));
    return "'" + flow + "' at the end of a text row would be shown as text; put '" + flow +
           "' on a line of its own below the line";
}

std::string Parser::UnknownItem(const std::string& id) const {
    std::vector<std::string> ids;
    for (const ItemSource& item : items_) ids.push_back(item.id);
    return "unknown item '" + id + "'" + DidYouMean(id, ids);
}

// The first character decides the kind of line before the indent is looked at, so indented labels,
// directives, options and comments keep their meaning and only other indented text is a further
// row. The empty test has to come first, because the later ones read text[0].
void Parser::Line(const SourceLine& line) {
    const std::string text = Trim(line.text);
    const SourcePos& at = line.where;
    if (text.empty()) {
        rowsOpen_ = false;
        choiceOpen_ = false;
        return;
    }
    // Leaves before any state changes, so a comment between two rows or two options does not part
    // them.
    if (text[0] == '#') return;
    if (StartsWith(text, "->")) return FlowLine(at, Trim(text.substr(2)));
    if (text[0] == '@') return Directive(at, text.substr(1));
    if (text[0] == '*') {
        const std::string label = Trim(text.substr(1));
        if (!IsId(label)) return Error(at, "'" + label + "' is not a usable label");
        if (label == "end") return Error(at, "'end' is where every story stops; pick another label");
        labels_.push_back({at, label});
        if (!somethingPending_) pendingWhere_ = at;
        somethingPending_ = true;
        // The label belongs to the line to come, so the line above is finished here and a later ->
        // can no longer reach it.
        CloseLine();
        rowsOpen_ = choiceOpen_ = false;
        return;
    }
    if (text[0] == '+') return OptionLine(at, Trim(text.substr(1)));
    if (IsIndented(line.text)) return ContinuationRow(at, text);
    TextLine(at, text);
}

// Adds a new line that takes everything pending. The reference returned points into lines_ and
// holds only until the next line is added.
ScriptLine& Parser::StartLine(const SourcePos& at) {
    CloseLine();
    ScriptLine line;
    line.where = at;
    line.labels = std::move(labels_);
    // Copied and not reset, unlike the one-line effects below, which is how staging carries on to
    // later lines.
    line.stage = stage_;
    line.gainItem = gainItem_;
    line.setsFlag = setsFlag_;
    line.flag = flag_;
    line.flagValue = flagValue_;
    line.soundEffect = soundEffect_;
    line.restated = restated_;
    restated_ = 0;
    // labels_ was moved from above, which leaves its contents unspecified; clear makes it empty
    // for certain.
    labels_.clear();
    gainItem_ = -1;
    setsFlag_ = false;
    soundEffect_ = -1;
    somethingPending_ = false;
    lines_.push_back(std::move(line));
    open_ = true;
    return lines_.back();
}

// Checks what can only be checked once a line has all its -> lines.
void Parser::CloseLine() {
    // The flags are dropped before the checks, so a second call does nothing. That matters because
    // a directive closes the line above and StartLine then calls this again.
    if (!open_ || lines_.empty()) return;
    open_ = rowsOpen_ = choiceOpen_ = false;
    ScriptLine& line = lines_.back();
    if (line.flow == Flow::Branch && !line.hasElse) {
        Error(line.flowWhere, "an '-> if' needs an '-> else: label' right after it, for the "
                              "plays its tests do not hold");
    }
    if (line.flow == Flow::TextChoice && line.options.size() < 1) {
        Error(line.where, "a choice needs at least one option");
    }
}

// The side stored with the line is 0 for narration, 1 for the left figure, 2 for the right one and
// 3 for the voice that may speak from off stage.
void Parser::TextLine(const SourcePos& at, const std::string& text) {
    int side = 0;
    std::string body = text;
    std::string fault;
    if (text[0] == '[') {
        const size_t close = text.find(']');
        // In "[ann] Hi" the bracket closes at 4, so the name is substr(1, 3), "ann", and the body
        // is "Hi". Without a closing bracket the count is 0 and the name comes out empty.
        const std::string name = Trim(text.substr(1, close == std::string::npos ? 0 : close - 1));
        body = close == std::string::npos ? "" : Trim(text.substr(close + 1));
        const int who = StageCharacterByName(name);
        // 文 has two sheets; either id names her, whichever is on stage.
        auto same = [&](int onStage) {
            return onStage == who ||
                   (onStage >= 0 && std::string(CharacterName(onStage)) == CharacterName(who));
        };
        // The order matters: an unknown name is sorted out before same() looks up the name of who,
        // and the stage is tried before the off-stage voice, so that character gets side 1 or 2
        // when standing there.
        if (close == std::string::npos) {
            fault = "'[' without ']' around the speaker";
        } else if (who < 0) {
            fault = "unknown speaker '" + name + "'" +
                    DidYouMean(name, Spellings(NameKind::StageCharacter)) +
                    " (the cast: " + StageCharacterNames() + ")";
        } else if (same(stage_.left)) {
            side = 1;
        } else if (same(stage_.right)) {
            side = 2;
        } else if (who == kSpokenFromOffStage) {
            side = 3;
        } else {
            fault = "'" + name + "' speaks but is not on stage; place them with @left or @right";
        }
    }
    // Looked for only if the speaker was fine, so a row raises one error at most. In "[ann] ->
    // hall" the arrow leaves an empty body, and the fault already set keeps the next check quiet.
    if (fault.empty()) fault = TrailingArrow(&body);
    if (body.empty() && fault.empty()) fault = "a line needs some text";
    if (!fault.empty()) Error(at, fault);
    // The line is kept even when faulty, so that its rows and -> lines do
    // not raise errors of their own.
    ScriptLine& line = StartLine(at);
    line.speakerSide = side;
    // The "?" stands in for missing text so that the line still has a first row.
    line.rows.push_back({at, body.empty() ? "?" : body});
    rowsOpen_ = true;
}

void Parser::ContinuationRow(const SourcePos& at, const std::string& text) {
    // rowsOpen_ is true only after TextLine has started a line, so lines_.back() below exists and
    // is that text line. An indented row under an option is refused here.
    if (!rowsOpen_) {
        return Error(at, "an indented row continues the line right above it; there is none here");
    }
    ScriptLine& line = lines_.back();
    if (static_cast<int>(line.rows.size()) == kMaxRows) {
        return Error(at, "a line has at most three rows; start a new line for the rest");
    }
    std::string row = text;
    const std::string fault = TrailingArrow(&row);
    if (!fault.empty()) Error(at, fault);
    line.rows.push_back({at, row.empty() ? "?" : row});
}

// The first good option starts a line of its own, separate from any text line above it, and the
// following ones join it until something closes the choice. The option is split and checked first,
// so a faulty one starts no line.
void Parser::OptionLine(const SourcePos& at, const std::string& text) {
    std::string option;
    NameRef target;
    if (!SplitTarget(at, text, "->", &option, &target)) return;
    if (option.empty()) return Error(at, "an option needs its text before '->'");
    if (!choiceOpen_) {
        ScriptLine& line = StartLine(at);
        line.flow = Flow::TextChoice;
        line.flowWhere = at;
        // Has to come after StartLine, which closes the line before and clears this flag in doing
        // so.
        choiceOpen_ = true;
    }
    ScriptLine& line = lines_.back();
    if (static_cast<int>(line.options.size()) == kMaxRows) {
        return Error(at, "a choice has at most three options");
    }
    // Row and option are added together, so the text of options[i] is rows[i]. The cell of -1 has
    // no meaning in a text choice.
    line.rows.push_back({at, option});
    line.options.push_back({at, -1, target});
}

// Splits "head ARROW target" at the last arrow.
bool Parser::SplitTarget(const SourcePos& at, const std::string& text, const std::string& arrow,
                         std::string* head, NameRef* target) {
    // Taking the last arrow lets the text hold one: "a -> b -> c" gives the head "a -> b" and the
    // target "c". *head and *target may already be filled when this returns false, so callers must
    // go by the result.
    const size_t pos = text.rfind(arrow);
    if (pos == std::string::npos) {
        Error(at, "expected '" + arrow + " label' here");
        return false;
    }
    *head = Trim(text.substr(0, pos));
    target->where = at;
    target->name = Trim(text.substr(pos + arrow.size()));
    if (!IsId(target->name)) {
        Error(at, "'" + target->name + "' is not a usable label");
        return false;
    }
    return true;
}

// Cuts the words into groups at each "and" and reads one test from each group. "has key and lacks
// map" gives two item tests with the values 1 and 0; a group "door = 2" gives a flag test with the
// value 2.
bool Parser::ParseTests(const SourcePos& at, const std::string& text, std::vector<Test>* tests) {
    std::vector<std::string> words = Words(text);
    // Starts with one group, so an empty condition, or an "and" with nothing beside it, leaves an
    // empty group that matches no form and is reported. Hence *tests has at least one entry when
    // the checks at the end call front().
    std::vector<std::vector<std::string>> parts(1);
    for (const std::string& w : words) {
        if (w == "and") {
            parts.emplace_back();
        } else {
            parts.back().push_back(w);
        }
    }
    for (const auto& p : parts) {
        Test test;
        test.where = at;
        if (p.size() == 2 && (p[0] == "has" || p[0] == "lacks")) {
            test.isItem = true;
            test.item = FindItem(items_, p[1]);
            test.value = p[0] == "has" ? 1 : 0;
            if (test.item < 0) {
                Error(at, UnknownItem(p[1]));
                return false;
            }
        } else if (p.size() == 3 && p[1] == "=") {
            test.flag = {at, p[0]};
            if (!ToInt(p[2], &test.value)) {
                Error(at, "'" + p[2] + "' is not a whole number");
                return false;
            }
        } else {
            Error(at, "a test is 'has ITEM', 'lacks ITEM' or 'FLAG = NUMBER', joined by 'and'");
            return false;
        }
        tests->push_back(test);
    }
    if (static_cast<int>(tests->size()) > kMaxTests) {
        Error(at, "a branch makes at most three tests");
        return false;
    }
    for (const Test& t : *tests) {
        if (t.isItem != tests->front().isItem) {
            Error(at, "a branch tests either flags or items, not both; split it over two lines");
            return false;
        }
    }
    return true;
}

// Adds one way on to the last line, chosen by the first word. Flow::Next means none has been given
// yet. One -> line is the rule, except that an if takes an else after it and face or item lines of
// the same kind add up.
void Parser::FlowLine(const SourcePos& at, const std::string& text) {
    if (!open_ || lines_.empty()) {
        return Error(at, "'->' says how the line right above it is left; it goes before any "
                         "@ directive or *label of the next line");
    }
    ScriptLine& line = lines_.back();
    if (line.flow == Flow::TextChoice) {
        return Error(at, "a choice leads on through its options; it takes no '->'");
    }
    rowsOpen_ = false;
    const std::vector<std::string> w = Words(text);
    // "else:" and "if" may touch their punctuation.
    std::string first = w.empty() ? "" : w[0];
    // In "else:hall" the first word is the whole text, so it is cut back to the keyword for the
    // tests below; the label is taken from text later.
    if (StartsWith(first, "else:")) first = "else";
    auto already = [&] {
        Error(at, "this line already says how it is left (line " +
                      std::to_string(line.flowWhere.line) + ")");
    };

    // A keyword run into its punctuation ("face*: x") or misspelt ("fase")
    // would otherwise read as a jump to a label of that name.
    static const std::vector<std::string> kWaysOn{"if", "else", "face", "item"};
    if (text.find(':') != std::string::npos && first != "if" && first != "else" &&
        first != "face" && first != "item") {
        // Cuts "face*:" to "face" so that it can be compared with the keywords.
        std::string word = first.substr(0, first.find_first_of(":*"));
        return Error(at, "'-> " + text + "' is no way on" + DidYouMean(word, kWaysOn) +
                             "; write '-> label', '-> end', '-> if TESTS: label', "
                             "'-> else: label', '-> face NAME: label' or '-> item ID: label'");
    }
    if (first == "else") {
        if (line.flow != Flow::Branch || line.hasElse) {
            return Error(at, "'-> else' follows an '-> if'");
        }
        // Only blanks may stand between "else" and the colon: "else : hall" passes, "else has key:
        // hall" does not.
        const size_t colon = text.find(':');
        if (colon == std::string::npos || Trim(text.substr(4, colon - 4)) != "") {
            return Error(at, "expected '-> else: label'");
        }
        line.elseTarget = {at, Trim(text.substr(colon + 1))};
        line.hasElse = true;
        return;
    }
    if (first == "if") {
        if (line.flow != Flow::Next) return already();
        // In "if has key: hall" the last colon is at 10, so the tests are substr(2, 8), " has
        // key", and the target is "hall".
        const size_t colon = text.rfind(':');
        if (colon == std::string::npos) return Error(at, "expected '-> if TESTS: label'");
        if (!ParseTests(at, text.substr(2, colon - 2), &line.tests)) return;
        // Set only once the tests have parsed, so a refused if leaves the line at Flow::Next.
        line.flow = Flow::Branch;
        line.flowWhere = at;
        line.thenTarget = {at, Trim(text.substr(colon + 1))};
        return;
    }
    if (first == "face" || first == "item") {
        const Flow kind = first == "face" ? Flow::FaceChoice : Flow::ItemChoice;
        if (line.flow != Flow::Next && line.flow != kind) return already();
        const size_t colon = text.rfind(':');
        if (colon == std::string::npos) return Error(at, "expected '-> " + first + " NAME: label'");
        const std::string name = Trim(text.substr(first.size(), colon - first.size()));
        Option option{at, -1, {at, Trim(text.substr(colon + 1))}};
        // "*" keeps the cell at -1. Unknown names return with an error, so -1 among the options
        // means "*" alone, and the loop below catches a second "*" like any other repeated cell.
        if (name != "*") {
            option.cell = kind == Flow::FaceChoice ? FaceByName(name) : FindItem(items_, name);
            if (option.cell < 0) {
                return Error(at, kind == Flow::FaceChoice
                                     ? "unknown face '" + name + "'" +
                                           DidYouMean(name, Spellings(NameKind::Face)) +
                                           " (faces: " + FaceNames() + ")"
                                     : UnknownItem(name));
            }
        }
        for (const Option& o : line.options) {
            if (o.cell == option.cell) return Error(at, "'" + name + "' already has a target");
        }
        if (line.flow == Flow::Next) line.flowWhere = at;
        line.flow = kind;
        line.options.push_back(option);
        return;
    }
    if (line.flow != Flow::Next) return already();
    if (w.size() != 1) return Error(at, "expected '-> label' or '-> end'");
    line.flowWhere = at;
    // No label can be hidden by this word, because Line refuses "*end".
    if (first == "end") {
        line.flow = Flow::End;
    } else {
        line.flow = Flow::Jump;
        line.jumpTarget = {at, first};
    }
}

void Parser::Character(const SourcePos& at, const std::vector<std::string>& w, bool left) {
    const char* side = left ? "@left" : "@right";
    // References into stage_, so one body serves both sides. They are written at the end, after
    // both names have passed, so a misspelt name leaves the figure as it was.
    int& who = left ? stage_.left : stage_.right;
    int& expression = left ? stage_.leftExpression : stage_.rightExpression;
    restated_ |= left ? LeftPart : RightPart;
    if (w.size() == 2 && w[1] == "none") {
        who = -1;
        expression = 0;
        return;
    }
    if (w.size() != 3) return Error(at, std::string("expected '") + side + " CAST EXPRESSION' or '" + side + " none'");
    const int character = StageCharacterByName(w[1]);
    if (character < 0) {
        return Error(at, "unknown character '" + w[1] + "'" +
                             DidYouMean(w[1], Spellings(NameKind::StageCharacter)) +
                             " (the cast: " + StageCharacterNames() + ")");
    }
    const int frame = ExpressionByName(w[2]);
    // A sheet may have fewer frames than there are expressions: with 4 frames, only expressions 0
    // to 3 can be used. The suggestions are cut to the same length, so none is offered that this
    // character lacks.
    if (frame < 0 || frame >= SpriteFrameCount(character)) {
        std::vector<std::string> moods = Spellings(NameKind::Expression);
        moods.resize(SpriteFrameCount(character));
        return Error(at, "'" + w[2] + "' is not an expression of " + w[1] +
                             DidYouMean(w[2], moods) + " (" +
                             ExpressionNames(SpriteFrameCount(character)) + ")");
    }
    // Placing someone who stands on the other side moves them across.
    int& other = left ? stage_.right : stage_.left;
    // With a character on the left, placing the same one @right empties the left side and marks
    // both parts as restated, 4 + 8 = 12.
    if (other == character) {
        other = -1;
        (left ? stage_.rightExpression : stage_.leftExpression) = 0;
        restated_ |= left ? RightPart : LeftPart;
    }
    who = character;
    expression = frame;
}

// Any directive, even an unknown one, closes the line above. bg, stage, left, right and music
// change stage_ and last until changed again; se, gain and set are held for the next line only.
void Parser::Directive(const SourcePos& at, const std::string& text) {
    const std::vector<std::string> w = Words(text);
    const std::string name = w.empty() ? "" : w[0];
    if (!somethingPending_) pendingWhere_ = at;
    somethingPending_ = true;
    CloseLine();
    rowsOpen_ = choiceOpen_ = false;
    auto one = [&](const char* usage) {
        if (w.size() == 2) return true;
        Error(at, std::string("expected '@") + usage + "'");
        return false;
    };
    if (name == "bg") {
        if (!one("bg BACKGROUND")) return;
        // Checked in a local first, so an unknown name changes neither the stage nor its restated
        // bit.
        const int bg = BackgroundByName(w[1]);
        if (bg < 0) {
            return Error(at, "unknown background '" + w[1] + "'" +
                                 DidYouMean(w[1], Spellings(NameKind::Background)) + " (" +
                                 BackgroundNames() + ")");
        }
        stage_.background = bg;
        restated_ |= BackgroundPart;
    } else if (name == "stage") {
        if (!one("stage shown|hidden")) return;
        if (w[1] != "shown" && w[1] != "hidden") return Error(at, "expected '@stage shown' or '@stage hidden'");
        stage_.shown = w[1] == "shown";
        restated_ |= StageShownPart;
    } else if (name == "left" || name == "right") {
        Character(at, w, name == "left");
    } else if (name == "music") {
        if (!one("music TRACK|none")) return;
        const int track = w[1] == "none" ? -1 : TrackByName(w[1]);
        // -1 comes from "none" as well, so the word itself has to be looked at to tell silence
        // from an unknown track.
        if (track < 0 && w[1] != "none") {
            return Error(at, "unknown music '" + w[1] + "'" +
                                 DidYouMean(w[1], Spellings(NameKind::Track)) + " (" +
                                 TrackNames() + ", or none)");
        }
        stage_.bgm = track;
        restated_ |= MusicPart;
    } else if (name == "se") {
        if (!one("se EFFECT")) return;
        if (soundEffect_ != -1) return Error(at, "one sound effect per line");
        soundEffect_ = EffectByName(w[1]);
        if (soundEffect_ < 0) {
            return Error(at, "unknown sound effect '" + w[1] + "'" +
                                 DidYouMean(w[1], Spellings(NameKind::Effect)) + " (" +
                                 EffectNames() + ")");
        }
    } else if (name == "gain") {
        if (!one("gain ITEM")) return;
        if (gainItem_ != -1) return Error(at, "one item gained per line");
        gainItem_ = FindItem(items_, w[1]);
        // FindItem gave -1, which is also the mark for nothing gained yet, so a corrected @gain
        // before the same line is still accepted.
        if (gainItem_ < 0) return Error(at, UnknownItem(w[1]));
    } else if (name == "set") {
        if (w.size() != 4 || w[2] != "=") return Error(at, "expected '@set FLAG = NUMBER'");
        if (setsFlag_) return Error(at, "one flag set per line");
        if (!IsId(w[1])) return Error(at, "'" + w[1] + "' is not a usable flag name");
        if (!ToInt(w[3], &flagValue_)) return Error(at, "'" + w[3] + "' is not a whole number");
        // ToInt writes straight into flagValue_, so this is set only after it succeeds; until then
        // the value is ignored.
        setsFlag_ = true;
        flag_ = {at, w[1]};
    } else {
        Error(at, "unknown directive '@" + name + "' (bg, stage, left, right, music, se, gain, set)");
    }
}

std::vector<ScriptLine> Parser::Finish() {
    CloseLine();
    // Pending things outlive the end of a file, so only here, after the last one, is it certain
    // that no line will take them.
    if (somethingPending_) {
        Error(pendingWhere_, "labels or directives here come before no line");
    }
    return std::move(lines_);
}

}  // namespace

std::vector<ScriptLine> ParseScript(const std::vector<std::vector<SourceLine>>& files,
                                    const std::vector<ItemSource>& items, Diagnostics* out) {
    Parser parser(items, out);
    for (const auto& file : files) {
        for (const SourceLine& line : file) parser.Line(line);
        // Closes the last line but keeps the stage and whatever is pending, so a label at the foot
        // of one file goes to the first line of the next.
        parser.EndOfFile();
    }
    return parser.Finish();
}

}  // namespace storyc
