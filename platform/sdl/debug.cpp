// The on-screen debug text: a small console drawn over every frame in the
// default font. Text accumulates across calls the way a console does, and
// only a '\n' or the right edge of the screen starts a new line.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/sjis.h"
#include "platform/sdl/internal.h"
#include "platform/sdl/text_draw.h"

namespace platform {
namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
// More lines than fit on the screen in any font we bake; older ones scroll
// away, so printing in a loop cannot grow memory without limit.
constexpr size_t kMaxLines = 64;
// Lines also wrap by bytes: without a default font there is no width to
// measure (nothing is drawn then, but the lines must stay bounded all the
// same), and a run of characters that take no width would never reach the
// edge.
constexpr size_t kMaxLineBytes = 256;
constexpr Colour kWhite = 0xFFFFFF;

std::deque<std::string> gLines{std::string()};  // Shift-JIS; the last one is being written
int gLastLineWidth = 0;
std::vector<std::string> gRecorded;             // UTF-8, one entry per DebugPrint
// Counts the changes to the text on screen: a frame drawn like the shown one
// still has to be shown when the text over it changed.
unsigned long gRevision = 0;

void NewLine() {
    gLines.emplace_back();
    gLastLineWidth = 0;
    while (gLines.size() > kMaxLines) gLines.pop_front();
}

void AppendToScreen(const char* sjis) {
    const FontFile* font = sdl::DefaultFont();
    uint16_t code = 0;
    for (int n = 0; (n = NextSjisCharacter(sjis, &code)) > 0; sjis += n) {
        if (code == '\n') {
            NewLine();
            continue;
        }
        const int advance = font ? PenAdvance(*font, code, font->Find(code)) : 0;
        const bool full = gLastLineWidth + advance > kScreenWidth ||
                          gLines.back().size() + static_cast<size_t>(n) > kMaxLineBytes;
        if (full && !gLines.back().empty()) NewLine();
        gLines.back().append(sjis, static_cast<size_t>(n));
        gLastLineWidth += advance;
    }
}

// stderr gets the text as one line, whatever newlines it holds: those at
// either end are dropped, those inside become spaces.
void WriteToStderr(const std::string& utf8) {
    const size_t first = utf8.find_first_not_of("\r\n");
    std::string line;
    if (first != std::string::npos) line = utf8.substr(first, utf8.find_last_not_of("\r\n") + 1 - first);
    for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

// Each UTF-8 character that has a Shift-JIS form takes it; any other is '?'.
std::string SjisOrQuestionMarks(const std::string& utf8) {
    std::string sjis;
    if (Utf8ToSjis(utf8, &sjis)) return sjis;
    sjis.clear();
    for (size_t at = 0; at < utf8.size();) {
        size_t length = 1;
        while (at + length < utf8.size() && (static_cast<unsigned char>(utf8[at + length]) & 0xC0) == 0x80)
            ++length;
        std::string one;
        sjis += Utf8ToSjis(utf8.substr(at, length), &one) ? one : std::string("?");
        at += length;
    }
    return sjis;
}

void Show(const std::string& sjis, std::string utf8) {
    AppendToScreen(sjis.c_str());
    ++gRevision;
    WriteToStderr(utf8);
    gRecorded.push_back(std::move(utf8));
}

}  // namespace

void DebugPrint(const char* sjis) {
    if (IsShutDown() || !sjis) return;
    Show(sjis, SjisToUtf8(sjis));
}

void ClearDebugText() { sdl::ClearDebugText(); }

namespace headless {

const std::vector<std::string>& DebugLines() { return gRecorded; }

}  // namespace headless

namespace sdl {

void ClearDebugText() {
    gLines.assign(1, std::string());
    gLastLineWidth = 0;
    ++gRevision;
}

unsigned long DebugOverlayRevision() { return gRevision; }

void SayOnScreen(const std::string& utf8Line) {
    if (IsShutDown()) {
        WriteToStderr(utf8Line);
        return;
    }
    Show(SjisOrQuestionMarks(utf8Line), utf8Line);
}

bool DebugOverlayEmpty() {
    return DefaultFont() == nullptr ||
           std::all_of(gLines.begin(), gLines.end(), [](const std::string& line) { return line.empty(); });
}

void DrawDebugOverlay() {
    const FontFile* font = DefaultFont();
    if (!font) return;
    const int rowHeight = font->lineHeight();
    // The newest lines, as many as fit, top-left down: once the screen is
    // full the oldest scroll off the top, as on a console.
    size_t shown = static_cast<size_t>(kScreenHeight / rowHeight);
    // A trailing empty line (after a final '\n') takes no room yet.
    size_t count = gLines.size();
    if (gLines.back().empty()) --count;
    const size_t first = count > shown ? count - shown : 0;
    for (size_t i = first; i < count; ++i)
        DrawDefaultTextOpaque(0, static_cast<int>(i - first) * rowHeight, gLines[i].c_str(), kWhite);
}

}  // namespace sdl
}  // namespace platform
