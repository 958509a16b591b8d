// Rendering glyphs with FreeType. Only this tool links FreeType: the game
// reads the finished coverage bitmaps and never sees an outline font.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fontbake {

struct RenderedGlyph {
    int width = 0, height = 0;
    int left = 0;     // bitmap x offset from the pen position
    int top = 0;      // bitmap y offset from the top of the row
    int advance = 0;  // pen movement, whole pixels
    std::vector<uint8_t> coverage;  // width * height, 0..255
};

class GlyphRenderer {
public:
    GlyphRenderer();
    ~GlyphRenderer();
    // Opens the face of a font file (a collection is searched) whose family
    // and style names match, at a pixel size. False, with a message on
    // stderr, when there is no such face.
    bool Open(const std::string& path, const std::string& family, const std::string& style,
              int pixelSize);
    int lineHeight() const { return lineHeight_; }
    int ascent() const { return ascent_; }
    // False when the face has no glyph for the character or it fails to render.
    bool Render(char32_t unicode, RenderedGlyph* out);

private:
    struct State;
    std::unique_ptr<State> state_;
    int lineHeight_ = 0, ascent_ = 0;
};

}  // namespace fontbake
