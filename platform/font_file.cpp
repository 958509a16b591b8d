#include "platform/font_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/sjis.h"

namespace platform {
namespace {

// Every glyph of code page 932 at a large size with its outline is some
// tens of megabytes.
constexpr uint64_t kMaxFontFileBytes = 256u << 20;
constexpr char kMagic[8] = {'K', 'E', 'L', 'M', 'D', 'F', 'T', '1'};
constexpr size_t kHeaderBytes = 24;
constexpr size_t kEntryBytes = 12;
// The ideographic space: every code page 932 font has it, and its width is
// the font's full width.
constexpr uint16_t kFullWidthSpace = 0x8140;

uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Read32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void Reject(const char* path, const char* why) {
    std::fprintf(stderr, "kelm: %s is not a usable font file (%s)\n", path, why);
}

}  // namespace

bool FontFile::Load(const char* utf8Path) {
    lineHeight_ = ascent_ = 0;
    glyphs_.clear();
    file_.reset();
    // Mapped rather than read: copying a font of a few megabytes into fresh
    // memory costs tens of milliseconds on a cold start, for pages of which
    // a story touches a few dozen; a mapping shares the pages the system
    // already holds.
    auto file = std::make_unique<MappedFile>();
    std::string problem;
    if (!utf8Path || !file->Open(utf8Path, &problem, kMaxFontFileBytes, true)) return false;
    const uint8_t* data = file->data();
    const size_t size = file->size();

    if (size < sizeof kMagic || std::memcmp(data, kMagic, sizeof kMagic) != 0) {
        Reject(utf8Path, "not in the KELMDFT1 format");
        return false;
    }
    if (size < kHeaderBytes) {
        Reject(utf8Path, "header cut short");
        return false;
    }
    const int lineHeight = Read16(data + 8);
    const int ascent = Read16(data + 10);
    const uint64_t count = Read32(data + 12);
    const uint64_t bitmapBytes = Read32(data + 16);
    // 64-bit sums: a damaged count cannot wrap round to a size that fits.
    const uint64_t tableEnd = kHeaderBytes + count * kEntryBytes;
    if (tableEnd + bitmapBytes != size) {
        Reject(utf8Path, "sizes in the header do not match the file");
        return false;
    }
    if (lineHeight == 0) {
        Reject(utf8Path, "zero line height");
        return false;
    }

    const uint8_t* coverage = data + tableEnd;
    std::vector<FontGlyph> glyphs;
    glyphs.reserve(count);
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t* e = data + kHeaderBytes + i * kEntryBytes;
        FontGlyph g;
        g.code = Read16(e);
        g.width = e[2];
        g.height = e[3];
        g.left = static_cast<int8_t>(e[4]);
        g.top = static_cast<int8_t>(e[5]);
        g.advance = e[6];
        const uint64_t offset = Read32(e + 8);
        if (offset + uint64_t{g.width} * g.height > bitmapBytes) {
            Reject(utf8Path, "a glyph lies outside the coverage area");
            return false;
        }
        // Find is a binary search; an unsorted or repeated code would make it
        // miss glyphs that are there.
        if (!glyphs.empty() && glyphs.back().code >= g.code) {
            Reject(utf8Path, "glyph codes out of order");
            return false;
        }
        g.coverage = coverage + offset;
        glyphs.push_back(g);
    }

    file_ = std::move(file);
    glyphs_ = std::move(glyphs);
    lineHeight_ = lineHeight;
    ascent_ = ascent;
    return true;
}

const FontGlyph* FontFile::Find(uint16_t code) const {
    auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), code,
                               [](const FontGlyph& g, uint16_t c) { return g.code < c; });
    return it != glyphs_.end() && it->code == code ? &*it : nullptr;
}

int NextSjisCharacter(const char* sjis, uint16_t* code) {
    const auto lead = static_cast<unsigned char>(sjis[0]);
    if (lead == 0) return 0;
    if (!IsSjisLeadByte(lead)) {
        *code = lead;
        return 1;
    }
    const auto trail = static_cast<unsigned char>(sjis[1]);
    if (trail == 0) return 0;
    *code = static_cast<uint16_t>(lead << 8 | trail);
    return 2;
}

int PenAdvance(const FontFile& font, uint16_t code, const FontGlyph* glyph) {
    if (glyph) return glyph->advance;
    const FontGlyph* space = font.Find(kFullWidthSpace);
    const int full = space ? space->advance : font.lineHeight();
    return code > 0xFF ? full : full / 2;
}

int MeasureText(const FontFile& font, const char* sjis) {
    int width = 0;
    uint16_t code = 0;
    for (int n = 0; sjis && (n = NextSjisCharacter(sjis, &code)) > 0; sjis += n)
        width += PenAdvance(font, code, font.Find(code));
    return width;
}

}  // namespace platform
