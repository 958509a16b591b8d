/*
 * Turns script text into a flat list of commands that the player later runs in order. ParseScript
 * splits the text into lines and words, drops comments, and hands what is left to ParseLine, which
 * checks the words and appends one or more commands; `expect` lines go through ParseExpect first.
 * The helpers report trouble as a returned reason, with an empty string meaning success, and
 * ParseScript adds the line number and stops at the first one. Scene and table names are checked
 * here too, so a misspelt one is refused at parse time.
 */
#include "tools/play/script.h"

#include "tools/common/fields.h"
#include "tools/play/json.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

using fields::ToInt;
using fields::Words;

// The whole word must be a finite number: "1.5x" fails because strtod stops at the x, and "inf",
// "nan" or an overflowing "1e999" fail the isfinite test. *out is left untouched on failure.
bool ToDouble(const std::string& s, double* out) {
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (s.empty() || *end != '\0' || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

// Drops the first and last character, so `s` must hold at least two; it strips the outer spaces of
// SceneNames() for the error message.
std::string Trimmed(const std::string& s) { return s.substr(1, s.size() - 2); }

// The masks are separate bits, so the player can OR one in on press and clear it on release while
// the other button stays held.
bool ToButton(const std::string& s, int* mask) {
    if (s == "left") *mask = 1;
    else if (s == "right") *mask = 2;
    else return false;
    return true;
}

constexpr const char* kExpectUsage =
    "expect takes 'scene NAME', 'line N', 'flag N VALUE' or 'item N|NAME [1|0]'";

// expect scene Title | line 120 | flag 3 2 | item 4 | item 花火大会の招待券 0
std::string ParseExpect(const std::vector<std::string>& w, Command* c) {
    const size_t args = w.size() - 1;
    if (args < 2) return kExpectUsage;
    const std::string& what = w[1];
    if (what == "scene" && args == 2) {
        // Searching with a space on both sides matches whole names only: "Tit" becomes " Tit ",
        // which is not in the list.
        if (SceneNames().find(" " + w[2] + " ") == std::string::npos) {
            return "unknown scene '" + w[2] + "' (" + Trimmed(SceneNames()) + ")";
        }
        c->expect = Expect::Scene;
        c->text = w[2];
    } else if (what == "line" && args == 2) {
        if (!ToInt(w[2], &c->a) || c->a < 0) return "expect line takes a line number";
        c->expect = Expect::Line;
    } else if (what == "flag" && args == 3) {
        if (!ToInt(w[2], &c->a) || c->a < 0 || c->a >= 16) return "expect flag takes a flag 0 to 15";
        if (!ToInt(w[3], &c->b)) return "expect flag takes the flag's value as a whole number";
        c->expect = Expect::Flag;
    } else if (what == "item" && (args == 2 || args == 3)) {
        c->expect = Expect::Item;
        // Without a third argument, `expect item 4` means the item is held.
        c->b = 1;
        if (args == 3 && (!ToInt(w[3], &c->b) || (c->b != 0 && c->b != 1))) {
            return "expect item takes 1 (held) or 0 (not held) after the item";
        }
        // An item by its cell (0 to 11) or by the name the item panel shows.
        if (ToInt(w[2], &c->a)) {
            if (c->a < 0 || c->a >= 12) return "expect item takes an item 0 to 11 or its name";
        } else {
            // -1 marks a lookup by name. It cannot be mistaken for a cell, since negative numbers
            // are refused above.
            c->a = -1;
            c->text = w[2];
        }
    } else {
        return kExpectUsage;
    }
    return "";
}

// Appends the commands of one non-blank, non-comment line, or returns a reason.
std::string ParseLine(const std::vector<std::string>& w, int lineNumber,
                      std::vector<Command>* out) {
    const std::string& name = w[0];
    const size_t args = w.size() - 1;
    auto expect = [&](size_t n) -> std::string {
        if (args == n) return "";
        return "'" + name + "' takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s");
    };
    // `op` has no default value, so every branch that reaches a push_back must set it.
    Command c;
    c.lineNumber = lineNumber;
    if (name == "move" || name == "click" || name == "rclick") {
        if (auto e = expect(2); !e.empty()) return e;
        if (!ToInt(w[1], &c.a) || !ToInt(w[2], &c.b)) return "coordinates must be integers";
        c.op = Op::Move;
        // The move goes in before the button commands, so `click 10 20` becomes Move 10 20, Press
        // 1, Frames 1, Release 1, Frames 1.
        out->push_back(c);
        if (name == "move") return "";
        // A click is one frame down and one frame up.
        const int button = name == "click" ? 1 : 2;
        // These initializers follow the field order of Command; reordering its fields would change
        // their meaning.
        out->push_back({Op::Press, button, 0, 0, "", lineNumber});
        out->push_back({Op::Frames, 1, 0, 0, "", lineNumber});
        out->push_back({Op::Release, button, 0, 0, "", lineNumber});
        out->push_back({Op::Frames, 1, 0, 0, "", lineNumber});
        return "";
    }
    if (name == "press" || name == "release") {
        if (auto e = expect(1); !e.empty()) return e;
        if (!ToButton(w[1], &c.a)) return "button must be 'left' or 'right'";
        c.op = name == "press" ? Op::Press : Op::Release;
    } else if (name == "wheel") {
        if (auto e = expect(1); !e.empty()) return e;
        if (!ToDouble(w[1], &c.wheel)) return "wheel takes a number of notches";
        c.op = Op::Wheel;
    } else if (name == "touch") {
        // A finger, read as a touch screen's: `touch down X Y`, `touch move
        // X Y`, `touch up`.
        const char* kTouchUsage = "touch takes 'down X Y', 'move X Y' or 'up'";
        if (args == 1 && w[1] == "up") {
            c.op = Op::TouchUp;
        } else if (args == 3 && (w[1] == "down" || w[1] == "move")) {
            if (!ToInt(w[2], &c.a) || !ToInt(w[3], &c.b)) return "coordinates must be integers";
            c.op = w[1] == "down" ? Op::TouchDown : Op::TouchMove;
        } else {
            return kTouchUsage;
        }
    } else if (name == "frames") {
        if (auto e = expect(1); !e.empty()) return e;
        if (!ToInt(w[1], &c.a) || c.a < 0) return "frames takes a count of 0 or more";
        c.op = Op::Frames;
    } else if (name == "shot") {
        if (auto e = expect(1); !e.empty()) return e;
        c.op = Op::Shot;
        c.text = w[1];
    } else if (name == "state") {
        if (auto e = expect(0); !e.empty()) return e;
        c.op = Op::State;
    } else if (name == "table") {
        if (auto e = expect(3); !e.empty()) return e;
        if (!ToInt(w[2], &c.a) || !ToInt(w[3], &c.b)) return "table bounds must be integers";
        const int size = StoryTableSize(w[1]);
        if (size == 0) return "unknown table '" + w[1] + "'";
        // Both ends are inclusive, so a table of 12 records accepts 0 to 11, and FIRST may equal
        // LAST.
        if (c.a < 0 || c.b < c.a || c.b >= size)
            return "table " + w[1] + " needs 0 <= FIRST <= LAST <= " + std::to_string(size - 1);
        c.op = Op::Table;
        c.text = w[1];
    } else if (name == "expect") {
        if (auto e = ParseExpect(w, &c); !e.empty()) return e;
        c.op = Op::Expect;
    } else {
        return "unknown command '" + name + "'";
    }
    out->push_back(c);
    return "";
}

}  // namespace

// The outer spaces matter: ParseExpect needs them to match the first and last names.
std::string SceneNames() { return " Title Load Game Config End "; }

// Commands from lines before a malformed one stay in `commands`, so use the list only when this
// returns true.
bool ParseScript(const std::string& script, std::vector<Command>* commands, std::string* error) {
    std::istringstream in(script);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        std::vector<std::string> w = Words(line);
        // '#' starts a comment, at the start of a line or after a command.
        for (size_t k = 0; k < w.size(); ++k) {
            // Cutting the list at k also ends the loop. Only a word that begins with '#' counts,
            // so "a#b" stays whole.
            if (w[k][0] == '#') w.resize(k);
        }
        // Skipped lines have already been counted, which keeps reported numbers in step with the
        // script, and ParseLine can rely on w[0].
        if (w.empty()) continue;
        const std::string reason = ParseLine(w, lineNumber, commands);
        if (!reason.empty()) {
            *error = "line " + std::to_string(lineNumber) + ": " + reason;
            return false;
        }
    }
    return true;
}
