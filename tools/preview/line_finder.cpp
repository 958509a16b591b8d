/*
 * Carries a line index from one compile to the next, trying its place first and its text second.
 * The nearest label above gives a candidate, a text comparison confirms it, and otherwise a search
 * through the new lines takes over. The result is a valid index unless the new story has no lines.
 */
#include "tools/preview/line_finder.h"

#include <cstdlib>
#include <string>

namespace preview {
namespace {

// The newlines keep row breaks significant: "ab", "c" differs from "a", "bc".
std::string TextOf(const LineRecord& l) {
    return std::string(l.rows[0]) + '\n' + l.rows[1] + '\n' + l.rows[2];
}

int LabelLine(const storyc::CompiledStory& story, const std::string& label) {
    for (size_t i = 0; i < story.lineLabels.size(); ++i) {
        for (const std::string& name : story.lineLabels[i]) {
            if (name == label) return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

int FindLineAgain(const storyc::CompiledStory& before, int line, const storyc::CompiledStory& after) {
    const int count = static_cast<int>(after.lines.size());
    if (count == 0) return 0;
    if (line < 0 || line >= static_cast<int>(before.lines.size())) return 0;

    // The label at or above the line, and how far below it the line is.
    // Above every label the offset is from the first line.
    int candidate = line < count ? line : -1;
    for (int at = line; at >= 0; --at) {
        if (at >= static_cast<int>(before.lineLabels.size()) || before.lineLabels[at].empty()) continue;
        // With the label at 10 and the line at 13, a label now at 20 gives 23. If the label is
        // gone or 23 is past the end, the candidate is -1; labels higher up are not tried.
        const int labelled = LabelLine(after, before.lineLabels[at].front());
        candidate = labelled >= 0 && labelled + (line - at) < count ? labelled + (line - at) : -1;
        break;
    }

    const std::string text = TextOf(before.lines[line]);
    if (candidate >= 0 && TextOf(after.lines[candidate]) == text) return candidate;

    const int near = candidate >= 0 ? candidate : line;
    int best = -1;
    for (int i = 0; i < count; ++i) {
        if (TextOf(after.lines[i]) != text) continue;
        // Strictly less, so the lower index wins a tie: near 10, matches at 8 and 12 give 8.
        if (best < 0 || std::abs(i - near) < std::abs(best - near)) best = i;
    }
    if (best >= 0) return best;
    if (candidate >= 0) return candidate;
    return line < count ? line : count - 1;
}

}  // namespace preview
