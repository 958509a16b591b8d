// Text drawing from our pre-rendered .dft fonts. A font file holds some 8000
// glyphs, of which a story uses a few hundred, so nothing is decoded at load:
// each glyph is copied into an atlas texture the first time it is drawn, and
// loading a font only maps its file and checks its table.
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/font_file.h"
#include "platform/sdl/internal.h"
#include "platform/sdl/text_draw.h"
#include "platform/sjis.h"

namespace platform {
namespace sdl {
namespace {

// 256x256 holds about 120 glyphs of the 20 px story font, a screenful of
// text or more; further atlases are made as new characters turn up. Larger
// ones would cost the first frame more: every page of a fresh texture is
// paid for when it is cleared, used or not.
constexpr int kAtlasSize = 256;
// A clear pixel between neighbours, so no glyph ever picks up the edge of the
// next when a copy is filtered.
constexpr int kGlyphGap = 1;
// Formatted text is cut here, as the game's buffers expect.
constexpr int kFormatBytes = 1024;

struct AtlasSpot {
    int atlas;
    SDL_Rect rect;
};

// Atlases are filled shelf by shelf: left to right along a shelf as tall as
// its tallest glyph, then a new shelf below.
class GlyphCache {
public:
    ~GlyphCache() {
        for (SDL_Texture* t : atlases_) SDL_DestroyTexture(t);
    }
    SDL_Texture* atlas(int index) const { return atlases_[static_cast<size_t>(index)]; }

    // Where the glyph lies in an atlas, uploading it on first use; nullptr
    // when no texture can be made.
    const AtlasSpot* Get(SDL_Renderer* renderer, const FontGlyph& glyph) {
        auto found = spots_.find(glyph.code);
        if (found != spots_.end()) return &found->second;
        AtlasSpot spot{};
        if (!Place(renderer, glyph.width, glyph.height, &spot)) return nullptr;
        std::vector<Uint32> pixels(static_cast<size_t>(glyph.width) * glyph.height);
        // White ink whose alpha is the coverage: the text colour comes in as
        // the texture's colour modulation when it is drawn.
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<Uint32>(glyph.coverage[i]) << 24 | 0xFFFFFFu;
        SDL_UpdateTexture(atlases_[static_cast<size_t>(spot.atlas)], &spot.rect, pixels.data(),
                          glyph.width * static_cast<int>(sizeof(Uint32)));
        return &spots_.emplace(glyph.code, spot).first->second;
    }

private:
    bool Place(SDL_Renderer* renderer, int w, int h, AtlasSpot* spot) {
        if (w + kGlyphGap > kAtlasSize || h + kGlyphGap > kAtlasSize) return false;
        if (!atlases_.empty() && shelfX_ + w + kGlyphGap > kAtlasSize) {
            shelfY_ += shelfHeight_;
            shelfX_ = 0;
            shelfHeight_ = 0;
        }
        if (atlases_.empty() || shelfY_ + h + kGlyphGap > kAtlasSize) {
            SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_STATIC, kAtlasSize, kAtlasSize);
            if (!t) return false;
            atlases_.push_back(t);
            shelfX_ = shelfY_ = shelfHeight_ = 0;
        }
        spot->atlas = static_cast<int>(atlases_.size()) - 1;
        spot->rect = {shelfX_, shelfY_, w, h};
        shelfX_ += w + kGlyphGap;
        if (h + kGlyphGap > shelfHeight_) shelfHeight_ = h + kGlyphGap;
        return true;
    }

    std::vector<SDL_Texture*> atlases_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    std::unordered_map<uint16_t, AtlasSpot> spots_;
};

struct Font {
    FontFile file;
    GlyphCache cache;
};

// The renderer the atlases are made on, from TextStart to TextShutdown: text
// is drawn only while there is one, and needs nothing else of the window.
SDL_Renderer* gRenderer = nullptr;

// Handle k names gFonts[k - 1]; the game never releases a font, so handles
// are only handed out, and Shutdown drops them all.
std::vector<std::unique_ptr<Font>> gFonts;
std::unique_ptr<Font> gDefaultFont;

Font* FontFor(int handle) {
    if (handle < 1 || static_cast<size_t>(handle) > gFonts.size()) return nullptr;
    return gFonts[static_cast<size_t>(handle) - 1].get();
}

enum class Opacity { FollowBlendMode, Full };

void DrawWith(Font* font, int x, int y, const char* sjis, Colour colour, Opacity opacity) {
    SDL_Renderer* renderer = gRenderer;
    if (!font || !sjis || !renderer || IsShutDown()) return;
    int pen = x;
    uint16_t code = 0;
    for (int n = 0; (n = NextSjisCharacter(sjis, &code)) > 0; sjis += n) {
        const FontGlyph* glyph = font->file.Find(code);
        const AtlasSpot* spot = nullptr;
        if (glyph && glyph->width > 0 && glyph->height > 0)
            spot = font->cache.Get(renderer, *glyph);
        if (spot) {
            SDL_Texture* atlas = font->cache.atlas(spot->atlas);
            const SDL_Rect dst{pen + glyph->left, y + glyph->top, glyph->width, glyph->height};
            if (opacity == Opacity::FollowBlendMode) {
                DrawTexture(atlas, spot->rect, dst, colour, false);
            } else {
                // The debug text, drawn straight into the composed frame.
                SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
                SDL_SetTextureAlphaMod(atlas, 255);
                SDL_SetTextureColorMod(atlas, static_cast<Uint8>(colour >> 16),
                                       static_cast<Uint8>(colour >> 8), static_cast<Uint8>(colour));
                SDL_RenderCopy(renderer, atlas, &spot->rect, &dst);
            }
        }
        pen += PenAdvance(font->file, code, glyph);
    }
}

void DrawFormatted(Font* font, int x, int y, Colour colour, const char* format, va_list args) {
    if (!font || !format) return;
    char text[kFormatBytes];
    std::vsnprintf(text, sizeof text, format, args);
    DrawWith(font, x, y, text, colour, Opacity::FollowBlendMode);
}

}  // namespace

void TextStart(SDL_Renderer* renderer) {
    gRenderer = renderer;
    auto font = std::make_unique<Font>();
    // Without it the default-font text (debug text, slot labels) is simply
    // not drawn; the game itself goes on.
    if (font->file.Load("resource/default.dft")) gDefaultFont = std::move(font);
}

void TextShutdown() {
    // The atlases belong to the renderer, so they go before it does.
    ForgetShownFrame();
    gFonts.clear();
    gDefaultFont.reset();
    gRenderer = nullptr;
}

const FontFile* DefaultFont() { return gDefaultFont ? &gDefaultFont->file : nullptr; }

void DrawDefaultTextOpaque(int x, int y, const char* sjis, Colour colour) {
    DrawWith(gDefaultFont.get(), x, y, sjis, colour, Opacity::Full);
}

}  // namespace sdl

int LoadFontFile(const char* sjisPath, int outlineWidth) {
    if (IsShutDown() || !sjisPath) return -1;
    auto font = std::make_unique<sdl::Font>();
    if (!font->file.Load(PathFromSjis(sjisPath).c_str())) return -1;
    sdl::gFonts.push_back(std::move(font));
    return static_cast<int>(sdl::gFonts.size());
}

void DrawText(int x, int y, const char* sjis, Colour colour, int font) {
    sdl::DrawWith(sdl::FontFor(font), x, y, sjis, colour, sdl::Opacity::FollowBlendMode);
}

void DrawTextDefault(int x, int y, const char* sjis, Colour colour) {
    sdl::DrawWith(sdl::gDefaultFont.get(), x, y, sjis, colour, sdl::Opacity::FollowBlendMode);
}

void DrawFormatText(int x, int y, Colour colour, int font, const char* format, ...) {
    va_list args;
    va_start(args, format);
    sdl::DrawFormatted(sdl::FontFor(font), x, y, colour, format, args);
    va_end(args);
}

void DrawFormatTextDefault(int x, int y, Colour colour, const char* format, ...) {
    va_list args;
    va_start(args, format);
    sdl::DrawFormatted(sdl::gDefaultFont.get(), x, y, colour, format, args);
    va_end(args);
}

}  // namespace platform
