/*
 * Turns a compiled story into a picture in three steps: the lines are grouped into boxes joined by
 * arrows, the boxes and arrows are written out as dot text, and Graphviz lays that text out and
 * saves it as SVG. The steps share no state but the map and the dot string passed between them.
 * Story text arrives as Shift-JIS and is converted to UTF-8 before it is cut or written.
 */
#include "tools/storyc/story_map.h"

#include <gvc.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "platform/sjis.h"
#include "tools/storyc/story_names.h"

namespace storyc {
namespace {

// Marks an unused choice, branch, next line or test slot in the compiled records.
constexpr int32_t kNone = -1;
// A box shows this much of its first line, an arrow this much of an option.
constexpr int kBoxTextCharacters = 18;
// Counted in characters, not bytes, because CutText does the cutting.
constexpr int kOptionCharacters = 16;
// An arrow that stands for more cells than this names the first few only.
constexpr int kNamedCells = 3;

// True when the reader simply goes on to the following line of the array. An explicit nextLine
// counts as a jump even if it names that very line, so it still closes the box.
bool FlowsOn(const LineRecord& l) { return l.choice == kNone && l.branch == kNone && l.nextLine == kNone; }

std::string Utf8(const char* sjis) { return platform::SjisToUtf8(sjis); }

// Joins the used test slots with "and". For kind 1 the index is an item and the value says held or
// not: items 2 and 5 with values 1 and 0 give "if has X and lacks Y". For other kinds it is a flag
// compared with the value. An index past the name table is printed as a number, and a branch with
// no used slot reads "always".
std::string TestText(const CompiledStory& story, const BranchRecord& b) {
    std::string text;
    for (int k = 0; k < 3; ++k) {
        if (b.testIndex[k] == kNone) continue;
        text += text.empty() ? "if " : " and ";
        if (b.kind == 1) {
            const int item = b.testIndex[k];
            const std::string id = item < static_cast<int>(story.itemIds.size())
                                       ? story.itemIds[item]
                                       : std::to_string(item);
            text += (b.testValue[k] != 0 ? "has " : "lacks ") + id;
        } else {
            const int flag = b.testIndex[k];
            const std::string name = flag < static_cast<int>(story.flagNames.size())
                                         ? story.flagNames[flag]
                                         : std::to_string(flag);
            text += name + " = " + std::to_string(b.testValue[k]);
        }
    }
    return text.empty() ? "always" : text;
}

// Used for one story and one Run. It keeps a reference to the story, so the story must outlive it.
class MapBuilder {
public:
    explicit MapBuilder(const CompiledStory& story) : s_(story) {}
    StoryMap Run();

private:
    void Boxes();
    void Arrows(int box);
    // A target at or past kStoryEnd is no line but the end of the story, stored as -1. It must be
    // sorted out before BoxOf, which would otherwise place it in the last box.
    void Arrow(int from, int32_t target, MapArrow::Kind kind, std::string label) {
        const int to = target >= kStoryEnd ? -1 : BoxOf(target);
        map_.arrows.push_back({from, to, kind, std::move(label)});
    }
    int BoxOf(int line) const {
        auto found = boxOf_.upper_bound(line);
        return std::prev(found)->second;
    }

    const CompiledStory& s_;
    StoryMap map_;
    std::map<int, int> boxOf_;  // first line -> box
};

// Walks the lines once, opening a box where reading can't simply carry on and stretching the
// latest box otherwise. Every line needs an entry in lineWhere, while lineLabels may be shorter
// than the lines.
void MapBuilder::Boxes() {
    const int count = static_cast<int>(s_.lines.size());
    for (int i = 0; i < count; ++i) {
        const bool labelled = i < static_cast<int>(s_.lineLabels.size()) && !s_.lineLabels[i].empty();
        const bool starts = i == 0 || labelled || !FlowsOn(s_.lines[i - 1]) ||
                            s_.lineWhere[i].file != s_.lineWhere[i - 1].file;
        if (starts) {
            MapBox box;
            box.firstLine = i;
            box.file = s_.lineWhere[i].file;
            box.firstSourceLine = s_.lineWhere[i].line;
            box.title = labelled ? s_.lineLabels[i].front() : i == 0 ? "start" : "line " + std::to_string(box.firstSourceLine);
            box.text = CutText(Utf8(s_.lines[i].rows[0]), kBoxTextCharacters);
            boxOf_[i] = static_cast<int>(map_.boxes.size());
            map_.boxes.push_back(box);
        }
        MapBox& box = map_.boxes.back();
        box.lastLine = i;
        box.lastSourceLine = s_.lineWhere[i].line;
        const LineRecord& l = s_.lines[i];
        const std::string at = std::to_string(s_.lineWhere[i].line) + ": ";
        // An index outside the item table leaves no mark.
        if (l.gainItem >= 0 && l.gainItem < static_cast<int>(s_.itemIds.size())) {
            box.marks.push_back(at + "gains " + s_.itemIds[l.gainItem]);
        }
        if (l.flagSet >= 0 && l.flagSet < static_cast<int>(s_.flagSets.size())) {
            const FlagSetRecord& f = s_.flagSets[l.flagSet];
            const std::string name = f.flagIndex < static_cast<int>(s_.flagNames.size())
                                         ? s_.flagNames[f.flagIndex]
                                         : std::to_string(f.flagIndex);
            box.marks.push_back(at + "sets " + name + " = " + std::to_string(f.value));
        }
        // Only a line that itself leads to the end sets this. A choice or branch leading there
        // gets an arrow to the end instead. Such a line does not flow on, so it is the last of its
        // box.
        if (l.choice == kNone && l.branch == kNone && l.nextLine >= kStoryEnd) box.ending = true;
    }
}

// Only the box's last line matters here, since each line before it flows on to the next. A choice
// is looked at before a branch, and a branch before nextLine.
void MapBuilder::Arrows(int index) {
    const MapBox& box = map_.boxes[index];
    const LineRecord& l = s_.lines[box.lastLine];
    if (l.choice >= 0) {
        const ChoiceRecord& c = s_.choices[l.choice];
        if (c.kind == TextChoice) {
            // The rows of a text choice's line hold its options, so row k labels the arrow to
            // target k.
            for (int k = 0; k < c.count && k < 3; ++k) {
                Arrow(index, c.targets[k], MapArrow::Option, CutText(Utf8(l.rows[k]), kOptionCharacters));
            }
            return;
        }
        // Cells that lead to the same place share one arrow.
        std::vector<std::pair<int32_t, std::vector<std::string>>> groups;
        for (int k = 0; k < c.count && k < 12; ++k) {
            // Cell k stands for character k or item k, so the cell number is also the index of its
            // name.
            const std::string name = c.kind == CharacterChoice ? CharacterName(k)
                                     : k < static_cast<int>(s_.itemIds.size()) ? s_.itemIds[k]
                                                                                : std::to_string(k);
            // A linear search keeps the groups in the order their targets first appear, which
            // keeps the arrows in cell order.
            auto group = std::find_if(groups.begin(), groups.end(),
                                      [&](const auto& g) { return g.first == c.targets[k]; });
            if (group == groups.end()) {
                groups.push_back({c.targets[k], {}});
                // push_back may have moved the vector, so the iterator is taken anew.
                group = groups.end() - 1;
            }
            group->second.push_back(name);
        }
        for (const auto& [target, names] : groups) {
            std::string label = c.kind == CharacterChoice ? "face " : "item ";
            for (size_t k = 0; k < names.size() && k < kNamedCells; ++k) {
                label += (k > 0 ? ", " : "") + names[k];
            }
            // With five names a to e, an item label comes out as "item a, b, c +2 more".
            if (names.size() > kNamedCells) {
                label += " +" + std::to_string(names.size() - kNamedCells) + " more";
            }
            Arrow(index, target, MapArrow::Option, label);
        }
    } else if (l.branch >= 0) {
        const BranchRecord& b = s_.branches[l.branch];
        Arrow(index, b.thenLine, MapArrow::Branch, TestText(s_, b));
        Arrow(index, b.elseLine, MapArrow::Branch, "else");
    } else if (l.nextLine == kNone) {
        // The last line of the story has no line after it to point to, so it gets no arrow.
        if (box.lastLine + 1 < static_cast<int>(s_.lines.size())) {
            Arrow(index, box.lastLine + 1, MapArrow::Plain, "");
        }
    } else if (l.nextLine < kStoryEnd) {
        Arrow(index, l.nextLine, MapArrow::Plain, "");
    }
}

// All boxes must exist before the first arrow is made, because arrows can lead forward and BoxOf
// needs the complete table. A story without lines gives an empty map.
StoryMap MapBuilder::Run() {
    if (s_.lines.empty()) return map_;
    Boxes();
    for (int i = 0; i < static_cast<int>(map_.boxes.size()); ++i) Arrows(i);
    // A member is not moved by a plain return, hence the explicit move. It leaves the builder's
    // map used up.
    return std::move(map_);
}

// Text inside an HTML-like label.
std::string Html(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Text inside a quoted dot string.
std::string Quoted(const std::string& text) {
    // A backslash starts an escape in dot strings, so it is doubled just as a quote is escaped.
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The outer pair of angle brackets tells dot that the label is HTML-like. Text from the story must
// pass through Html, or a stray "<" or "&" would make the label unreadable to Graphviz.
std::string BoxLabel(const MapBox& box) {
    std::string rows = "<TR><TD><B>" + Html(box.title) + "</B></TD></TR>";
    rows += "<TR><TD>" + Html(box.text) + "</TD></TR>";
    const std::string lines = box.firstSourceLine == box.lastSourceLine
                                  ? "line " + std::to_string(box.firstSourceLine)
                                  : "lines " + std::to_string(box.firstSourceLine) + "–" +
                                        std::to_string(box.lastSourceLine);
    rows += "<TR><TD><FONT POINT-SIZE=\"9\" COLOR=\"#555555\">" + lines + "</FONT></TD></TR>";
    for (const std::string& mark : box.marks) {
        rows += "<TR><TD><FONT POINT-SIZE=\"10\" COLOR=\"#2a7a2a\">" + Html(mark) + "</FONT></TD></TR>";
    }
    if (box.ending) rows += "<TR><TD><B><FONT COLOR=\"#a02020\">END</FONT></B></TD></TR>";
    return "<<TABLE BORDER=\"0\" CELLBORDER=\"0\" CELLSPACING=\"1\">" + rows + "</TABLE>>";
}

}  // namespace

// Bytes of the form 10xxxxxx continue a UTF-8 character, so they are skipped and no character is
// split. The limit is tested before counting: with a limit of 3, "abc" comes back whole and "abcd"
// becomes "abc…".
std::string CutText(const std::string& utf8, int characters) {
    int seen = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
        if (seen == characters) return utf8.substr(0, i) + "…";
        ++seen;
    }
    return utf8;
}

StoryMap BuildStoryMap(const CompiledStory& story) { return MapBuilder(story).Run(); }

std::string StoryMapDot(const StoryMap& map) {
    std::string dot =
        "digraph story {\n"
        "  graph [rankdir=TB, fontname=\"Noto Sans CJK JP\", nodesep=0.3, ranksep=0.45, "
        "newrank=true, labelloc=t, fontsize=12,\n"
        "         label=\"blue: the player picks    orange, dashed: the story decides by flags or items    "
        "red, doubled: an ending\\n\"];\n"
        "  node [shape=box, style=\"rounded,filled\", fillcolor=\"#fbf8f0\", color=\"#8a8170\", "
        "fontname=\"Noto Sans CJK JP\", fontsize=11, margin=\"0.08,0.04\"];\n"
        "  edge [fontname=\"Noto Sans CJK JP\", fontsize=10, color=\"#444444\", arrowsize=0.7];\n";
    // One cluster per script file, in the order of the script.
    std::vector<std::string> files;
    // Keeps each file once, at its first appearance, even when the story returns to it later.
    for (const MapBox& box : map.boxes) {
        if (std::find(files.begin(), files.end(), box.file) == files.end()) files.push_back(box.file);
    }
    for (size_t f = 0; f < files.size(); ++f) {
        dot += "  subgraph cluster_" + std::to_string(f) + " {\n";
        dot += "    label=" + Quoted(std::filesystem::path(files[f]).filename().string()) +
               "; labeljust=l; style=\"rounded,filled\"; fillcolor=\"#f1f3f6\"; color=\"#c5cbd3\";\n";
        // Node names use the index in the whole map, not within the cluster, because the arrows
        // refer to boxes by that index.
        for (size_t b = 0; b < map.boxes.size(); ++b) {
            const MapBox& box = map.boxes[b];
            if (box.file != files[f]) continue;
            std::string style;
            if (box.ending) style = ", fillcolor=\"#f8dcdc\", color=\"#a02020\", penwidth=2, peripheries=2";
            // Set after the ending style, so the first box keeps its start colours even if the
            // story also ends there. Its label still shows the END row.
            if (b == 0) style = ", fillcolor=\"#dcefdc\", color=\"#2a7a2a\", penwidth=2";
            dot += "    b" + std::to_string(b) + " [label=" + BoxLabel(box) + style + "];\n";
        }
        dot += "  }\n";
    }
    // The shared end node is described only if some arrow leads to it. Boxes that are endings
    // themselves carry their own mark and need no node.
    bool endNode = false;
    for (const MapArrow& a : map.arrows) {
        std::string to = "b" + std::to_string(a.to);
        if (a.to < 0) {
            to = "end";
            endNode = true;
        }
        std::string attributes;
        if (a.kind == MapArrow::Option) attributes = "color=\"#1f5fa8\", fontcolor=\"#1f5fa8\", penwidth=1.4";
        if (a.kind == MapArrow::Branch) {
            attributes = "color=\"#b35900\", fontcolor=\"#b35900\", style=dashed, penwidth=1.4";
        }
        if (!a.label.empty()) attributes += std::string(attributes.empty() ? "" : ", ") + "label=" + Quoted(" " + a.label + " ");
        dot += "  b" + std::to_string(a.from) + " -> " + to + (attributes.empty() ? "" : " [" + attributes + "]") + ";\n";
    }
    if (endNode) dot += "  end [label=\"END\", shape=doublecircle, fillcolor=\"#f8dcdc\", color=\"#a02020\"];\n";
    return dot + "}\n";
}

// Everything Graphviz hands out is released in reverse order: the rendered data, the layout, the
// graph, then the context. The layout is freed only when it succeeded, and ok stays false until
// the whole file is written.
bool RenderSvg(const std::string& dot, const std::string& path, std::string* error) {
    GVC_t* context = gvContext();
    Agraph_t* graph = agmemread(dot.c_str());
    bool ok = false;
    if (graph == nullptr) {
        *error = "Graphviz could not read the map";
    } else if (gvLayout(context, graph, "dot") != 0) {
        *error = "Graphviz's dot layout failed";
    } else {
        // Into memory first: Graphviz ends the program when it cannot open
        // an output file itself.
        char* data = nullptr;
        unsigned int length = 0;
        if (gvRenderData(context, graph, "svg", &data, &length) != 0 || data == nullptr) {
            *error = "Graphviz could not draw the map as SVG";
        } else {
            FILE* out = std::fopen(path.c_str(), "wb");
            ok = out != nullptr && std::fwrite(data, 1, length, out) == length;
            // Buffered bytes may reach the disk only at fclose, so a full disk can show up here
            // after fwrite has reported success.
            if (out != nullptr && std::fclose(out) != 0) ok = false;
            if (!ok) *error = "cannot write " + path;
        }
        if (data != nullptr) gvFreeRenderData(data);
        gvFreeLayout(context, graph);
    }
    if (graph != nullptr) agclose(graph);
    gvFreeContext(context);
    return ok;
}

}  // namespace storyc
