#pragma once
// One texture holding every glyph drawn so far, packed in shelves. Text is
// rasterised once per glyph and size; after that drawing text is only quads.
// When the atlas is full, glyphs that do not fit wait for the next frame, at
// whose start the atlas is emptied and refilled with what is on screen (the
// generation number tells cached layouts to lay out again). It starts small
// (1 MB here and as much again in a software driver) and the first times it
// fills it doubles its side instead, up to the largest size.

#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/render/Texture.h"

namespace gr {

class GlyphAtlas {
public:
    static constexpr int kStartSize = 1024;  // the menus and the run in one language fit
    static constexpr int kMaxSize = 2048;    // 4 MB of one-channel pixels: thousands of CJK glyphs at HUD sizes
    static constexpr int kPadding = 1;     // empty pixels between glyphs so filtering never bleeds

    static GlyphAtlas& get();

    const TexturePtr& texture() const { return texture_; }
    std::uint32_t generation() const { return generation_; }

    // Copies an alpha bitmap (rows from the top) in; false when there is no room this frame.
    bool add(int width, int height, const std::uint8_t* alpha, int pitch, glm::vec2& uvMin, glm::vec2& uvMax);
    // A white patch kept in the atlas: untextured UI rectangles sample it, so panels and text share
    // one texture and draw together.
    glm::vec2 whiteUv() const { return whiteUv_; }
    // Start of a frame: a full atlas grows if it may, and is emptied.
    void beginFrame();
    void clear();
    // Back to the starting size, empty (tests; a renderer starting afresh).
    void reset();
    bool full() const { return full_; }
    int size() const { return size_; }

private:
    GlyphAtlas();
    void reserveWhite();

    TexturePtr texture_;
    int size_ = kStartSize;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    std::uint32_t generation_ = 1;
    glm::vec2 whiteUv_{0.0f};
    bool full_ = false;
};

}  // namespace gr
