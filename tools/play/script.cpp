#include "tools/play/script.h"

#include "tools/common/fields.h"
#include "tools/play/json.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

using fields::ToInt;
using fields::Words;

bool ToDouble(const std::string& s, double* out) {
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (s.empty() || *end != '\0' || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

bool ToButton(const std::string& s, int* mask) {
    if (s == "left") *mask = 1;
    else if (s == "right") *mask = 2;
    else return false;
    return true;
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
    Command c;
    c.lineNumber = lineNumber;
    if (name == "move" || name == "click" || name == "rclick") {
        if (auto e = expect(2); !e.empty()) return e;
        if (!ToInt(w[1], &c.a) || !ToInt(w[2], &c.b)) return "coordinates must be integers";
        c.op = Op::Move;
        out->push_back(c);
        if (name == "move") return "";
        // A click is one frame down and one frame up.
        const int button = name == "click" ? 1 : 2;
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
        if (c.a < 0 || c.b < c.a || c.b >= size)
            return "table " + w[1] + " needs 0 <= FIRST <= LAST <= " + std::to_string(size - 1);
        c.op = Op::Table;
        c.text = w[1];
    } else {
        return "unknown command '" + name + "'";
    }
    out->push_back(c);
    return "";
}

}  // namespace

bool ParseScript(const std::string& script, std::vector<Command>* commands, std::string* error) {
    std::istringstream in(script);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        const std::vector<std::string> w = Words(line);
        if (w.empty() || w[0][0] == '#') continue;
        const std::string reason = ParseLine(w, lineNumber, commands);
        if (!reason.empty()) {
            *error = "line " + std::to_string(lineNumber) + ": " + reason;
            return false;
        }
    }
    return true;
}
