/*
 * Finds shortest plays through a story by a breadth-first search over states, a state being a line
 * with the flags and items held there. Run takes nodes in the order they were found, shows each to
 * a visitor, then adds the states that WaysOn and Enter derive from it; Add drops a state seen
 * before. Nodes keep their parent, so Trace can walk back and rebuild the play. The public
 * searches differ in their visitor: one notes endings and lets the search run out, the others stop
 * at a match.
 */
#include "tools/storyc/story_playthrough.h"

#include <cstring>
#include <deque>
#include <functional>
#include <unordered_map>

#include "platform/sjis.h"
#include "tools/storyc/play_state.h"

namespace storyc {
namespace {

// The same bound as the build's route check: beyond it the check has
// already refused the story.
constexpr size_t kMaxStates = 400000;

// parent is an index into nodes_, and pick the choice made on the parent's line; both are -1 for
// the start.
struct Node {
    PlayState state;
    int parent;
    int pick;
};

// Breadth first from line 0, so the first node found on a line is one of the
// shortest plays to it. `visit` sees each new node and may stop the search.
class Search {
public:
    explicit Search(const StoryView& story) : s_(story) {}

    void Run(const std::function<bool(int node)>& visit) {
        if (s_.lineCount == 0) return;
        Add(PlayState{0, {}, 0}, -1, -1);
        // Goes by index rather than iterator, because Add grows nodes_ during the loop and may
        // move its storage.
        for (size_t at = 0; at < nodes_.size(); ++at) {
            if (!visit(static_cast<int>(at))) return;
            for (const auto& [target, pick] : WaysOn(nodes_[at].state)) {
                if (target < 0 || target >= s_.lineCount) continue;  // the end, or nowhere
                // At the bound the search ends at once: nodes still waiting are not visited, and
                // the caller has just what was found so far.
                if (nodes_.size() == kMaxStates) return;
                Add(Enter(nodes_[at].state, target), static_cast<int>(at), pick);
            }
        }
    }

    // Where the story can go from a state: (line, pick), kStoryEnd for the end.
    std::vector<std::pair<int32_t, int>> WaysOn(const PlayState& s) const {
        const LineRecord& l = s_.lines[s.line];
        std::vector<std::pair<int32_t, int>> ways;
        if (l.choice >= 0) {
            const ChoiceRecord& c = s_.choices[l.choice];
            for (int k = 0; k < c.count && k < 12; ++k) {
                // With owned = 5 (bits 0 and 2), an item choice offers cells 0 and 2 and skips
                // cell 1.
                if (c.kind == ItemChoice && !(s.owned & (1u << k))) continue;
                ways.push_back({Ending(c.targets[k]), k});
            }
        } else if (l.branch >= 0) {
            const BranchRecord& b = s_.branches[l.branch];
            bool holds = true;
            for (int k = 0; k < 3; ++k) {
                // An index of -1 is an empty slot; a branch with three of them holds and takes
                // thenLine.
                if (b.testIndex[k] == -1) continue;
                const int32_t value = b.kind == 1 ? ((s.owned >> b.testIndex[k]) & 1) : s.flags[b.testIndex[k]];
                if (value != b.testValue[k]) holds = false;
            }
            ways.push_back({Ending(holds ? b.thenLine : b.elseLine), -1});
        } else {
            ways.push_back({Ending(l.nextLine == -1 ? s.line + 1 : l.nextLine), -1});
        }
        return ways;
    }

    Playthrough Trace(int node) const {
        Playthrough p;
        for (int at = node; at != -1; at = nodes_[at].parent) {
            p.steps.insert(p.steps.begin(), {nodes_[at].state.line, nodes_[at].pick});
        }
        std::memcpy(p.flags, nodes_[node].state.flags, sizeof p.flags);
        p.owned = nodes_[node].state.owned;
        return p;
    }

    // The reference is good until the next Add, which may move nodes_; visitors run before the
    // node's ways are added.
    const Node& At(int node) const { return nodes_[node]; }

private:
    // Folds targets from kStoryEnd up into that one value, so callers can test for the end with
    // ==.
    static int32_t Ending(int32_t target) { return target >= kStoryEnd ? kStoryEnd : target; }

    PlayState Enter(const PlayState& from, int32_t line) const {
        PlayState s = from;
        s.line = line;
        const LineRecord& l = s_.lines[line];
        if (l.gainItem >= 0 && l.gainItem < kItemCount) s.owned |= static_cast<uint16_t>(1u << l.gainItem);
        if (l.flagSet >= 0 && l.flagSet < s_.flagSetCount) {
            const FlagSetRecord& f = s_.flagSets[l.flagSet];
            if (f.flagIndex >= 0 && f.flagIndex < kFlagCount) s.flags[f.flagIndex] = f.value;
        }
        return s;
    }

    void Add(const PlayState& s, int parent, int pick) {
        // The first arrival keeps its place: in breadth-first order a later one is no shorter, so
        // its parent and pick are dropped.
        if (!seen_.emplace(s, static_cast<int>(nodes_.size())).second) return;
        nodes_.push_back({s, parent, pick});
    }

    const StoryView& s_;
    std::vector<Node> nodes_;
    std::unordered_map<PlayState, int, PlayStateHash> seen_;
};

}  // namespace

StoryView ViewOf(const CompiledStory& story) {
    // The view points into the story's vectors, so the story must outlive it and the vectors must
    // not be resized meanwhile.
    return StoryView{
        story.lines.data(),    static_cast<int>(story.lines.size()),
        story.choices.data(),  static_cast<int>(story.choices.size()),
        story.branches.data(), static_cast<int>(story.branches.size()),
        story.flagSets.data(), static_cast<int>(story.flagSets.size()),
        story.items.data(),    static_cast<int>(story.items.size()),
    };
}

std::vector<Playthrough> ShortestToEachEnding(const StoryView& story) {
    Search search(story);
    std::vector<Playthrough> found(story.lineCount);
    std::vector<bool> have(story.lineCount, false);
    search.Run([&](int node) {
        const PlayState& s = search.At(node).state;
        if (have[s.line]) return true;
        // A line can be visited in states that do not end there, such as a branch going the other
        // way, so it counts as found once a state has a way to kStoryEnd.
        for (const auto& [target, pick] : search.WaysOn(s)) {
            if (target != kStoryEnd) continue;
            found[s.line] = search.Trace(node);
            found[s.line].endPick = pick;
            have[s.line] = true;
            break;
        }
        return true;
    });
    std::vector<Playthrough> endings;
    for (int line = 0; line < story.lineCount; ++line) {
        if (have[line]) endings.push_back(std::move(found[line]));
    }
    return endings;
}

bool ShortestTo(const StoryView& story, int line, Playthrough* out) {
    Search search(story);
    bool found = false;
    search.Run([&](int node) {
        if (search.At(node).state.line != line) return true;
        *out = search.Trace(node);
        found = true;
        return false;
    });
    return found;
}

bool Reaches(const StoryView& story, int line, const int32_t (&flags)[kFlagCount], uint16_t owned) {
    PlayState wanted{line, {}, owned};
    std::memcpy(wanted.flags, flags, sizeof wanted.flags);
    Search search(story);
    bool found = false;
    search.Run([&](int node) {
        found = search.At(node).state == wanted;
        return !found;
    });
    return found;
}

std::string PickName(const CompiledStory& story, int line, int pick) {
    const LineRecord& l = story.lines[line];
    if (l.choice < 0 || pick < 0) return "";
    const ChoiceRecord& c = story.choices[l.choice];
    // Option k of a text choice is row k of the line itself, converted from Shift-JIS; a pick past
    // the third row gives an empty name.
    if (c.kind == TextChoice) return pick < 3 ? platform::SjisToUtf8(l.rows[pick]) : "";
    if (c.kind == CharacterChoice) return std::string("face ") + CharacterName(pick);
    return "item " + (pick < static_cast<int>(story.itemIds.size()) ? story.itemIds[pick] : std::to_string(pick));
}

}  // namespace storyc
