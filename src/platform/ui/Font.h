#pragma once
// One typeface at one pixel size (SDL2_ttf), with its glyphs cached in the
// glyph atlas. Glyph positions are in pixels: offset from the pen position
// (x right) and from the top of the line (y down).

#include <cstdint>
#include <string>
#include <unordered_map>

#include <glm/vec2.hpp>

typedef struct _TTF_Font TTF_Font;

namespace gr {

struct Glyph {
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
    int width = 0, height = 0;      // bitmap size; 0 for spaces
    int offsetX = 0, offsetY = 0;   // bitmap's top-left from the pen (x) and the line top (y, down)
    float advance = 0.0f;
    bool inAtlas = false;           // false while the atlas had no room (drawn from the next frame)
};

class Font {
public:
    Font(TTF_Font* font, std::string family, std::string file, int pixelSize);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    const std::string& family() const { return family_; }
    int pixelSize() const { return pixelSize_; }
    int ascent() const { return ascent_; }
    int lineSkip() const { return lineSkip_; }

    const Glyph& glyph(char32_t cp);
    float kerning(char32_t previous, char32_t cp);
    // Whether the typeface has a real glyph (not the empty box) for it.
    bool provides(char32_t cp) const;

private:
    Glyph rasterise(char32_t cp);

    TTF_Font* font_;
    std::string family_, file_;
    int pixelSize_;
    int ascent_ = 0, lineSkip_ = 0;
    bool kerning_ = false;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::uint32_t atlasGeneration_ = 0;
};

}  // namespace gr
