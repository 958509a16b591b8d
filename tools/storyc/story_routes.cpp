// Every way through the story, played out: a state is a line just entered
// together with the flags and items of the play that got there. Branches are
// worked out from the state, so a branch that can never go one way leaves
// the lines on that side unreached, which is what we want to hear about.
#include <algorithm>
#include <cstring>
#include <deque>
#include <set>
#include <unordered_map>

#include "tools/storyc/play_state.h"
#include "tools/storyc/story_checks.h"
#include "tools/storyc/story_names.h"

namespace storyc {
namespace {

// Enough for stories many times the size of ours; a story that needs more
// sets flags to too many different values to be checked this way.
constexpr int kMaxStates = 400000;
// Doubles as Enter's answer when the state limit is hit. Expand keeps the two apart: it adds a
// real end itself and drops this value when it comes from Enter.
constexpr int kEndState = -1;

// One state in the graph of plays. choice and next keep their defaults until Expand fills them; a
// node whose next is still empty after that is a dead end.
struct Node {
    PlayState state;
    bool choice = false;
    std::vector<int> next;  // node ids, kEndState for the end
};

// Builds the graph of reachable states breadth first, then reads it twice: for lines that no state
// is on, and backwards from the end for states that cannot finish. An explorer serves one Run,
// since its nodes and findings are not cleared.
class RouteExplorer {
public:
    explicit RouteExplorer(const StoryView& story) : s_(story) {}
    std::vector<Finding> Run(RouteSummary* summary);

private:
    int Enter(int32_t line, const PlayState& from);
    void Expand(int id);
    void ReportStuck();
    std::string Describe(const PlayState& s) const;
    std::string LineName(int line) const;
    void Fail(int line, std::string message) {
        // Keeps one finding per line, the first. A line met in many states would otherwise repeat
        // itself, and the more exact message from Expand wins over the general one from
        // ReportStuck.
        if (reported_.insert(line).second) findings_.push_back({StoryFile::Lines, line, std::move(message)});
    }

    const StoryView& s_;
    // A node's id is its index here, so nodes are added at the back and not removed.
    std::vector<Node> nodes_;
    std::unordered_map<PlayState, int, PlayStateHash> ids_;
    std::deque<int> queue_;
    std::vector<Finding> findings_;
    std::set<int> reported_;
    bool overflow_ = false;
};

// The state after entering `line`: its item gained and its flag set.
int RouteExplorer::Enter(int32_t line, const PlayState& from) {
    PlayState s = from;
    s.line = line;
    const LineRecord& l = s_.lines[line];
    if (l.gainItem >= 0) s.owned |= static_cast<uint16_t>(1u << l.gainItem);
    if (l.flagSet >= 0) {
        const FlagSetRecord& f = s_.flagSets[l.flagSet];
        s.flags[f.flagIndex] = f.value;
    }
    // The same line with other flags or items is another state. A known state gives back its id
    // without being queued again, which is what lets the search finish on a story with loops.
    auto found = ids_.find(s);
    if (found != ids_.end()) return found->second;
    if (static_cast<int>(nodes_.size()) == kMaxStates) {
        overflow_ = true;
        return kEndState;
    }
    const int id = static_cast<int>(nodes_.size());
    nodes_.push_back({s, false, {}});
    ids_.emplace(s, id);
    queue_.push_back(id);
    return id;
}

void RouteExplorer::Expand(int id) {
    // A copy, since Enter below may grow nodes_ and move the node; for the same reason nodes_[id]
    // is looked up afresh at each use.
    const PlayState s = nodes_[id].state;
    const LineRecord& l = s_.lines[s.line];
    std::vector<int32_t> targets;
    if (l.choice >= 0) {
        const ChoiceRecord& c = s_.choices[l.choice];
        nodes_[id].choice = true;
        for (int k = 0; k < c.count; ++k) {
            // An item cell counts only while the item is held.
            if (c.kind == ItemChoice && !(s.owned & (1u << k))) continue;
            targets.push_back(c.targets[k]);
        }
        if (targets.empty()) {
            Fail(s.line, "an item choice while none of its items is held (" + Describe(s) +
                             "): the story stops here");
        }
    } else if (l.branch >= 0) {
        const BranchRecord& b = s_.branches[l.branch];
        bool holds = true;
        for (int k = 0; k < 3; ++k) {
            if (b.testIndex[k] == -1) continue;
            // With owned = 6 (binary 110) and testIndex 2, (6 >> 2) & 1 gives 1, so the test holds
            // for testValue 1.
            const int32_t value = b.kind == 1 ? ((s.owned >> b.testIndex[k]) & 1)
                                              : s.flags[b.testIndex[k]];
            if (value != b.testValue[k]) holds = false;
        }
        targets.push_back(holds ? b.thenLine : b.elseLine);
    } else {
        targets.push_back(l.nextLine == -1 ? s.line + 1 : l.nextLine);
    }
    for (int32_t t : targets) {
        // Tested before the range, as an end target would otherwise be reported as a line the file
        // does not fill.
        if (t >= kStoryEnd) {
            nodes_[id].next.push_back(kEndState);
        } else if (t < 0 || t >= s_.lineCount) {
            Fail(s.line, "leads to line " + std::to_string(t) + ", which the lines file does not fill");
        } else {
            const int to = Enter(t, s);
            // kEndState here means the limit was hit, not an ending; storing it would make this
            // line look like one.
            if (to != kEndState) nodes_[id].next.push_back(to);
        }
    }
}

std::string RouteExplorer::LineName(int line) const {
    const StoryNames* n = s_.names;
    if (n != nullptr && line >= 0 && line < static_cast<int>(n->lines.size())) return n->lines[line];
    return "line " + std::to_string(line);
}

// Without names, flag 1 at value 2 and owned = 5 read "flags 1 = 2; items held: 0, 2". A name list
// that is too short falls back to the number in the same way.
std::string RouteExplorer::Describe(const PlayState& s) const {
    const StoryNames* n = s_.names;
    auto name = [](const std::vector<std::string>* names, int k) {
        return names != nullptr && k < static_cast<int>(names->size()) ? (*names)[k]
                                                                         : std::to_string(k);
    };
    std::string text = "flags";
    bool any = false;
    for (int k = 0; k < kFlagCount; ++k) {
        if (s.flags[k] == 0) continue;
        text += std::string(any ? ", " : " ") + name(n ? &n->flags : nullptr, k) + " = " +
                std::to_string(s.flags[k]);
        any = true;
    }
    if (!any) text += " all 0";
    text += "; items held:";
    any = false;
    for (int k = 0; k < kItemCount; ++k) {
        if (!(s.owned & (1u << k))) continue;
        text += std::string(any ? ", " : " ") + name(n ? &n->items : nullptr, k);
        any = true;
    }
    if (!any) text += " none";
    return text;
}

// States from which no way leads to the end: name a loop without a choice
// where there is one, else the first line that cannot go on.
void RouteExplorer::ReportStuck() {
    const int n = static_cast<int>(nodes_.size());
    // The edges turned round: from[b] lists the states that lead to b, so "can end" spreads
    // backwards from the states that reach the end directly.
    std::vector<std::vector<int>> from(n);
    std::vector<bool> ends(n, false);
    std::deque<int> work;
    for (int id = 0; id < n; ++id) {
        for (int to : nodes_[id].next) {
            if (to == kEndState) {
                // Queued before the mark is set, so a choice with two ways to the end enters the
                // list once.
                if (!ends[id]) work.push_back(id);
                ends[id] = true;
            } else {
                from[to].push_back(id);
            }
        }
    }
    while (!work.empty()) {
        const int id = work.front();
        work.pop_front();
        for (int before : from[id]) {
            if (!ends[before]) {
                ends[before] = true;
                work.push_back(before);
            }
        }
    }
    for (int id = 0; id < n; ++id) {
        if (ends[id]) continue;
        // Follow the lines without a choice: they have one way on each.
        std::vector<int> path;
        int at = id;
        while (at != kEndState && !nodes_[at].choice && nodes_[at].next.size() == 1 &&
               std::find(path.begin(), path.end(), at) == path.end()) {
            path.push_back(at);
            at = nodes_[at].next[0];
        }
        // For 5 -> 6 -> 7 -> 6 the path is 5, 6, 7 and at is back on 6, so the loop is 6 -> 7 -> 6
        // and the lead-in 5 is left out.
        const auto loopStart = std::find(path.begin(), path.end(), at);
        if (at != kEndState && loopStart != path.end()) {
            std::string lines;
            int first = nodes_[*loopStart].state.line;
            for (auto p = loopStart; p != path.end(); ++p) {
                lines += LineName(nodes_[*p].state.line) + " -> ";
                // The lowest line of the loop carries the finding, so the states in it and those
                // that run into it share one report through Fail.
                first = std::min(first, nodes_[*p].state.line);
            }
            Fail(first, "loops forever without a choice: " + lines + LineName(nodes_[at].state.line) +
                            "; give one of these lines a choice, a branch or '-> end'");
        } else {
            Fail(nodes_[id].state.line, "no way from this line reaches the end of the story (" +
                                            Describe(nodes_[id].state) + ")");
        }
    }
}

std::vector<Finding> RouteExplorer::Run(RouteSummary* summary) {
    PlayState start{};
    Enter(0, start);
    while (!queue_.empty() && !overflow_) {
        const int id = queue_.front();
        queue_.pop_front();
        Expand(id);
    }
    // The graph is cut short here, so lines could look unreached or stuck that are not. The later
    // checks are skipped and summary is left unwritten.
    if (overflow_) {
        findings_.push_back({StoryFile::Lines, 0, "more than " + std::to_string(kMaxStates) +
                                                      " different plays; too many to check"});
        return findings_;
    }
    std::vector<bool> reached(s_.lineCount, false);
    // A set, because several states on one line may end; endingLines comes out ascending and
    // without repeats.
    std::set<int> endings;
    for (const Node& node : nodes_) {
        reached[node.state.line] = true;
        for (int to : node.next) {
            if (to == kEndState) endings.insert(node.state.line);
        }
    }
    for (int line = 0; line < s_.lineCount; ++line) {
        if (!reached[line]) {
            Fail(line, "no play from the start (" + LineName(0) +
                           ") ever reaches this line; lead to it with a label and '->', "
                           "or remove it");
        }
    }
    ReportStuck();
    if (summary != nullptr) {
        summary->statesExplored = static_cast<int>(nodes_.size());
        summary->linesReached = static_cast<int>(std::count(reached.begin(), reached.end(), true));
        summary->endingLines.assign(endings.begin(), endings.end());
    }
    // Findings came in order of discovery. Fail allows one per line, so no two compare equal and
    // the sorted order is fixed.
    std::sort(findings_.begin(), findings_.end(),
              [](const Finding& a, const Finding& b) { return a.record < b.record; });
    return findings_;
}

}  // namespace

std::vector<Finding> CheckRoutes(const StoryView& story, RouteSummary* summary) {
    if (story.lineCount == 0) return {{StoryFile::Lines, 0, "the story has no lines"}};
    return RouteExplorer(story).Run(summary);
}

}  // namespace storyc
