// kelm-fontbake: renders a CJK outline font into our pre-rendered .dft
// format, one anti-aliased coverage bitmap per code page 932 character.
//
//   kelm-fontbake FONT_FILE FAMILY STYLE PIXEL_SIZE OUTPUT.dft
//
// The output depends only on the font file, the size and the FreeType
// version, so rebuilding gives the same bytes.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/fontbake/cp932_codes.h"
#include "tools/fontbake/dft_writer.h"
#include "tools/fontbake/glyph_render.h"

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr,
                     "usage: kelm-fontbake FONT_FILE FAMILY STYLE PIXEL_SIZE OUTPUT.dft\n");
        return 2;
    }
    const std::string fontPath = argv[1], family = argv[2], style = argv[3], output = argv[5];
    const int pixelSize = std::atoi(argv[4]);
    if (pixelSize < 4 || pixelSize > 96) {
        std::fprintf(stderr, "kelm-fontbake: pixel size %s is not 4..96\n", argv[4]);
        return 2;
    }

    const std::vector<fontbake::CodePoint> points = fontbake::Cp932CodePoints();
    if (points.empty()) return 1;

    fontbake::GlyphRenderer renderer;
    if (!renderer.Open(fontPath, family, style, pixelSize)) return 1;

    std::vector<fontbake::BakedGlyph> glyphs;
    glyphs.reserve(points.size());
    int missing = 0;
    for (const fontbake::CodePoint& p : points) {
        fontbake::BakedGlyph baked{p.sjis, {}};
        // A character the face lacks (the private-use block, mostly) is left
        // out; the game then moves the pen on without drawing.
        if (renderer.Render(p.unicode, &baked.glyph))
            glyphs.push_back(std::move(baked));
        else
            ++missing;
    }
    if (!fontbake::WriteDft(output, renderer.lineHeight(), renderer.ascent(), glyphs)) return 1;
    std::printf("kelm-fontbake: %s: %zu glyphs at %d px, %d characters without a glyph\n",
                output.c_str(), glyphs.size(), pixelSize, missing);
    return 0;
}
