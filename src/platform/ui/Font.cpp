#include "platform/ui/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <unordered_set>
#include <vector>

#include "platform/core/Log.h"
#include "platform/ui/GlyphAtlas.h"

namespace gr {

namespace {

std::string hexOf(char32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

// Glyphs the game draws without the font having them: line breaks and tabs are layout, not pictures.
bool isControl(char32_t cp) { return cp < 0x20 || cp == 0x7F; }

}  // namespace

Font::Font(TTF_Font* font, std::string family, std::string file, int pixelSize)
    : font_(font), family_(std::move(family)), file_(std::move(file)), pixelSize_(pixelSize) {
    ascent_ = TTF_FontAscent(font_);
    lineSkip_ = TTF_FontLineSkip(font_);
    kerning_ = TTF_GetFontKerning(font_) != 0;
    glyphs_.reserve(256);
}

Font::~Font() {
    if (font_) TTF_CloseFont(font_);
}

bool Font::provides(char32_t cp) const { return isControl(cp) || TTF_GlyphIsProvided32(font_, static_cast<Uint32>(cp)) != 0; }

float Font::kerning(char32_t previous, char32_t cp) {
    if (!kerning_ || previous == 0) return 0.0f;
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_, static_cast<Uint32>(previous), static_cast<Uint32>(cp)));
}

const Glyph& Font::glyph(char32_t cp) {
    GlyphAtlas& atlas = GlyphAtlas::get();
    if (atlasGeneration_ != atlas.generation()) {  // the atlas was emptied: every cached place is stale
        glyphs_.clear();
        atlasGeneration_ = atlas.generation();
    }
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) {
        if (it->second.inAtlas || atlas.full()) return it->second;
        it->second = rasterise(cp);  // there was no room last time
        return it->second;
    }
    return glyphs_.emplace(cp, rasterise(cp)).first->second;
}

Glyph Font::rasterise(char32_t cp) {
    Glyph g;
    if (isControl(cp)) {
        g.inAtlas = true;
        return g;
    }
    static std::unordered_set<char32_t> reported;  // one line per missing character, not per size
    if (!TTF_GlyphIsProvided32(font_, static_cast<Uint32>(cp)) && reported.insert(cp).second)
        Log::error("TEXT: [" + family_ + "] has no glyph for " + hexOf(cp) + "; drawing its empty box");
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font_, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) == 0)
        g.advance = static_cast<float>(advance);
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font_, static_cast<Uint32>(cp), white);
    if (!s) {
        g.inAtlas = true;  // nothing to draw (a space) or a font fault: the advance still moves the pen
        return g;
    }
    // The surface is one line high and starts at the pen moved by the glyph's left overhang.
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
        SDL_FreeSurface(s);
        g.inAtlas = true;
        return g;
    }
    SDL_LockSurface(argb);
    const int w = argb->w, h = argb->h;
    const auto* px = static_cast<const std::uint32_t*>(argb->pixels);
    const int pitch = argb->pitch / 4;
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px[y * pitch + x] >> 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    const int originX = std::min(0, minx);
    if (x1 >= x0) {
        g.width = x1 - x0 + 1;
        g.height = y1 - y0 + 1;
        g.offsetX = originX + x0;
        g.offsetY = y0;
        // Thread-local scratch: glyphs arrive one at a time, so one buffer serves them all.
        static thread_local std::vector<std::uint8_t> alpha;
        alpha.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                alpha[static_cast<std::size_t>(y * g.width + x)] = static_cast<std::uint8_t>(px[(y0 + y) * pitch + (x0 + x)] >> 24);
        g.inAtlas = GlyphAtlas::get().add(g.width, g.height, alpha.data(), g.width, g.uvMin, g.uvMax);
    } else {
        g.inAtlas = true;
    }
    SDL_UnlockSurface(argb);
    if (argb != s) SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
    return g;
}

}  // namespace gr
