#include "tools/storyc/story_walkthrough.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "tools/storyc/story_playthrough.h"

namespace storyc {
namespace {

// The title's Start button, and a point of the message window that is on no
// option, grid cell or button.
constexpr const char* kStartClick = "click 100 400";
constexpr const char* kReadClick = "click 100 440";
// Option k is clicked inside its own band only (options 0 and 1 overlap).
constexpr int kOptionY[3] = {350, 375, 407};

// Frames until the typewriter has shown a line whole: it takes a step every
// second frame, one per double-byte character and one to finish each row,
// and stops at 126 bytes of a row. A little slack for the frame of entry.
int TypingFrames(const LineRecord& l) {
    int steps = 0;
    const int rows = l.rowCount < 1 ? 1 : l.rowCount > 3 ? 3 : l.rowCount;
    for (int r = 0; r < rows; ++r) {
        const int bytes = static_cast<int>(strnlen(l.rows[r], 126));
        steps += (bytes + 1) / 2 + 1;
    }
    return 2 * steps + 4;
}

// A line that takes this long to type is still typing at the first click
// after the one that entered it (two frames later).
constexpr int kLongTyping = 16;

// The middle of grid cell k of a grid of `count` cells.
std::pair<int, int> CellCentre(int count, int k) {
    const int col = count <= 4 ? k : k % 4;
    const int row = count <= 4 ? 0 : k / 4;
    const int top = count <= 4 ? 128 : count <= 8 ? 64 + 128 * row : 8 + 104 * row;
    return {80 + 128 * col + 48, top + 48};
}

std::string PickClick(const CompiledStory& story, int line, int pick) {
    const ChoiceRecord& c = story.choices[story.lines[line].choice];
    if (c.kind == TextChoice) return "click 100 " + std::to_string(kOptionY[pick]);
    const auto [x, y] = CellCentre(c.count, pick);
    return "click " + std::to_string(x) + " " + std::to_string(y);
}

std::string Where(const CompiledStory& story, int line) {
    const SourcePos& at = story.lineWhere[line];
    return std::filesystem::path(at.file).filename().string() + ":" + std::to_string(at.line);
}

std::string EndingName(const CompiledStory& story, int line) {
    for (int at = line; at >= 0; --at) {
        if (at < static_cast<int>(story.lineLabels.size()) && !story.lineLabels[at].empty()) {
            return story.lineLabels[at].front();
        }
    }
    return "start";
}

// Leaves `line` the way the play does: a pick on a choice line, else a
// click once the text is whole.
void Leave(const CompiledStory& story, int line, int pick, const std::string& checks,
           std::string* script, Walkthrough* w) {
    const LineRecord& l = story.lines[line];
    *script += "# " + Where(story, line) + "\n" + checks;
    if (l.choice >= 0) {
        const std::string name = PickName(story, line, pick);
        w->picks.push_back(name);
        *script += "# pick: " + name + "\nframes 2\n" + PickClick(story, line, pick) + "\n";
    } else if (TypingFrames(l) >= kLongTyping) {
        // Still typing when the first click comes: it shows the whole text,
        // the second leaves the line.
        *script += std::string(kReadClick) + "\n" + kReadClick + "\n";
    } else {
        // A short line may be typed out before a click could show it whole:
        // wait for it, then one click leaves.
        *script += "frames " + std::to_string(TypingFrames(l)) + "\n" + kReadClick + "\n";
    }
}

// What the play must show on its ending line, entered by the click before:
// that line, and the flags and items of the shortest play there. A pick
// that leads elsewhere, through a changed story or a moved button, then
// stops kelm-play instead of reaching another ending quietly.
std::string EndingChecks(const CompiledStory& story, const Playthrough& p) {
    std::string checks = "expect scene Game\nexpect line " + std::to_string(p.steps.back().line) +
                         "  # " + Where(story, p.steps.back().line) + "\n";
    for (size_t k = 0; k < story.flagNames.size() && k < kFlagCount; ++k) {
        checks += "expect flag " + std::to_string(k) + " " + std::to_string(p.flags[k]) + "  # " +
                  story.flagNames[k] + "\n";
    }
    for (size_t k = 0; k < story.itemIds.size() && k < kItemCount; ++k) {
        checks += "expect item " + std::to_string(k) + " " + ((p.owned >> k) & 1 ? "1" : "0") +
                  "  # " + story.itemIds[k] + "\n";
    }
    return checks;
}

}  // namespace

std::vector<Walkthrough> MakeWalkthroughs(const CompiledStory& story) {
    std::vector<Walkthrough> all;
    for (const Playthrough& p : ShortestToEachEnding(ViewOf(story))) {
        Walkthrough w;
        w.endLine = p.steps.back().line;
        w.name = EndingName(story, w.endLine);
        w.where = Where(story, w.endLine);
        std::string body;
        for (size_t i = 0; i < p.steps.size(); ++i) {
            const bool last = i + 1 == p.steps.size();
            Leave(story, p.steps[i].line, last ? p.endPick : p.steps[i + 1].pick,
                  last ? EndingChecks(story, p) : "", &body, &w);
        }
        std::string picks;
        for (const std::string& pick : w.picks) picks += (picks.empty() ? "" : " -> ") + pick;
        w.script = "# The ending at " + w.where + " (" + w.name + "), by one shortest play.\n" +
                   "# Picks: " + (picks.empty() ? "none" : picks) + "\n" +
                   "# Made by kelm-storyc --walkthrough; run in the game folder with kelm-play.\n" +
                   "# Start\n" + kStartClick + "\nframes 2\n" + body +
                   "# back on the title\nframes 2\nexpect scene Title\n";
        all.push_back(std::move(w));
    }
    return all;
}

std::string DescribeWalkthroughs(const std::vector<Walkthrough>& walkthroughs) {
    std::string text;
    for (const Walkthrough& w : walkthroughs) {
        text += w.where + " (" + w.name + "):";
        if (w.picks.empty()) text += " no picks";
        for (size_t k = 0; k < w.picks.size(); ++k) text += (k > 0 ? " ->" : "") + (" " + w.picks[k]);
        text += "\n";
    }
    return text;
}

bool WriteWalkthroughs(const std::vector<Walkthrough>& walkthroughs, const std::string& folder,
                       std::string* error) {
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    for (size_t i = 0; i < walkthroughs.size(); ++i) {
        std::string safe;
        for (char c : walkthroughs[i].name) {
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
            if (plain) safe += c;
        }
        char number[24];
        std::snprintf(number, sizeof number, "%02zu", i + 1);
        const std::string path = folder + "/" + number + (safe.empty() ? "" : "_" + safe) + ".play";
        std::ofstream out(path, std::ios::binary);
        out << walkthroughs[i].script;
        out.close();
        if (!out) {
            *error = "cannot write " + path;
            return false;
        }
    }
    return true;
}

}  // namespace storyc
