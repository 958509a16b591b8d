#include "tools/fontbake/glyph_render.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstdio>
#include <cstring>

namespace fontbake {

struct GlyphRenderer::State {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

GlyphRenderer::GlyphRenderer() = default;

GlyphRenderer::~GlyphRenderer() {
    if (!state_) return;
    if (state_->face) FT_Done_Face(state_->face);
    if (state_->library) FT_Done_FreeType(state_->library);
}

namespace {

bool NamesMatch(FT_Face face, const std::string& family, const std::string& style) {
    return face->family_name && face->style_name && family == face->family_name &&
           style == face->style_name;
}

// Fonts in a collection come in no promised order, so the face is found by
// its names: index 0 of today's file may be another script's face tomorrow.
FT_Face OpenNamedFace(FT_Library library, const std::string& path, const std::string& family,
                      const std::string& style) {
    FT_Face probe = nullptr;
    if (FT_New_Face(library, path.c_str(), -1, &probe) != 0) {
        std::fprintf(stderr, "kelm-fontbake: cannot open font file %s\n", path.c_str());
        return nullptr;
    }
    const FT_Long faceCount = probe->num_faces;
    FT_Done_Face(probe);
    for (FT_Long i = 0; i < faceCount; ++i) {
        FT_Face face = nullptr;
        if (FT_New_Face(library, path.c_str(), i, &face) != 0) continue;
        if (NamesMatch(face, family, style)) return face;
        FT_Done_Face(face);
    }
    std::fprintf(stderr, "kelm-fontbake: %s has no face \"%s\" \"%s\"\n", path.c_str(),
                 family.c_str(), style.c_str());
    return nullptr;
}

int Scale(int fontUnits, int pixelSize, int unitsPerEm) {
    return static_cast<int>(std::lround(static_cast<double>(fontUnits) * pixelSize / unitsPerEm));
}

}  // namespace

bool GlyphRenderer::Open(const std::string& path, const std::string& family,
                         const std::string& style, int pixelSize) {
    state_ = std::make_unique<State>();
    if (FT_Init_FreeType(&state_->library) != 0) {
        std::fprintf(stderr, "kelm-fontbake: FreeType failed to start\n");
        return false;
    }
    state_->face = OpenNamedFace(state_->library, path, family, style);
    if (!state_->face) return false;
    FT_Face face = state_->face;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        std::fprintf(stderr, "kelm-fontbake: cannot set size %d px\n", pixelSize);
        return false;
    }
    // The typographic ascender and descender of a CJK font bound the
    // ideographic em box, so a row is exactly the pixel size tall and the
    // full-width characters fill it; the hhea values would add the generous
    // Latin line gap and push every row of story text down.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->sTypoAscender > 0) {
        const int upem = face->units_per_EM;
        ascent_ = Scale(os2->sTypoAscender, pixelSize, upem);
        lineHeight_ = Scale(os2->sTypoAscender - os2->sTypoDescender + os2->sTypoLineGap,
                            pixelSize, upem);
    } else {
        ascent_ = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
        lineHeight_ = static_cast<int>((face->size->metrics.height + 63) >> 6);
    }
    return true;
}

bool GlyphRenderer::Render(char32_t unicode, RenderedGlyph* out) {
    FT_Face face = state_->face;
    const FT_UInt index = FT_Get_Char_Index(face, unicode);
    if (index == 0) return false;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) return false;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows != 0) return false;
    out->width = static_cast<int>(bitmap.width);
    out->height = static_cast<int>(bitmap.rows);
    out->left = slot->bitmap_left;
    out->top = ascent_ - slot->bitmap_top;
    out->advance = static_cast<int>((slot->advance.x + 32) >> 6);
    out->coverage.assign(static_cast<size_t>(out->width) * out->height, 0);
    for (int row = 0; row < out->height; ++row) {
        // Rows are padded to the pitch, which need not equal the width.
        const unsigned char* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        std::memcpy(out->coverage.data() + static_cast<size_t>(row) * out->width, src,
                    static_cast<size_t>(out->width));
    }
    return true;
}

}  // namespace fontbake
