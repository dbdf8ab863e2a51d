/*
 * Packs alpha bitmaps left to right along shelves in one single-channel texture and returns where
 * each landed as UVs. A bitmap that finds no room sets full_, and from then on add() refuses every
 * non-empty one until beginFrame() or another call to clear() empties the texture. Emptying raises
 * generation_, because UVs handed out earlier no longer point at their glyphs, and puts the white
 * patch back first.
 */
#include "platform/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core/Log.h"

namespace gr {

GlyphAtlas& GlyphAtlas::get() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas() {
    texture_ = std::make_shared<Texture>("glyphs", size_, size_, TextureFormat::R8);
    texture_->setWrap(TextureWrap::Clamp);
    texture_->setFilter(TextureFilter::Bilinear);
    reserveWhite();
}

void GlyphAtlas::reserveWhite() {
    constexpr int kWhite = 4;  // big enough that bilinear filtering at its centre reads pure white
    const std::uint8_t white[kWhite * kWhite] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    glm::vec2 a, b;
    add(kWhite, kWhite, white, kWhite, a, b);
    // In a 1024 atlas the patch spans 0 to 4/1024, so this is 2/1024, where the four texels
    // blended are all white.
    whiteUv_ = (a + b) * 0.5f;
}

void GlyphAtlas::clear() {
    std::fill(texture_->pixels().begin(), texture_->pixels().end(), std::uint8_t{0});
    texture_->apply();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    // Must come before reserveWhite(), since add() refuses while this is set.
    full_ = false;
    ++generation_;
    reserveWhite();
}

void GlyphAtlas::reset() {
    if (size_ != kStartSize) {
        size_ = kStartSize;
        texture_->resize(size_, size_);
    }
    clear();
}

void GlyphAtlas::beginFrame() {
    if (!full_) return;
    if (size_ < kMaxSize) {
        size_ = std::min(size_ * 2, kMaxSize);
        texture_->resize(size_, size_);
        Log::info("TEXT: glyph atlas grown to " + std::to_string(size_) + "x" + std::to_string(size_) +
                  "; refilled with the glyphs in use");
    } else {
        Log::info("TEXT: glyph atlas full; emptied and refilled with the glyphs in use");
    }
    clear();
}

bool GlyphAtlas::add(int w, int h, const std::uint8_t* alpha, int pitch, glm::vec2& uvMin, glm::vec2& uvMax) {
    if (w <= 0 || h <= 0) {
        uvMin = uvMax = glm::vec2(0.0f);
        return true;
    }
    if (full_ || w + kPadding > size_ || h + kPadding > size_) {
        full_ = true;
        return false;
    }
    // At side 1024 with shelfX_ 1000, a glyph 30 wide needs 1031 and so opens a new shelf above
    // the tallest glyph of this one.
    if (shelfX_ + w + kPadding > size_) {  // next shelf
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPadding > size_) {
        full_ = true;
        return false;
    }
    // Rows are stored bottom first: the glyph's top row goes highest.
    auto& px = texture_->pixels();
    for (int row = 0; row < h; ++row) {
        int y = shelfY_ + (h - 1 - row);
        std::memcpy(px.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) + static_cast<std::size_t>(shelfX_),
                    alpha + static_cast<std::size_t>(row) * static_cast<std::size_t>(pitch), static_cast<std::size_t>(w));
    }
    texture_->applyRows(shelfY_, shelfY_ + h);
    const float inv = 1.0f / static_cast<float>(size_);
    uvMin = glm::vec2(static_cast<float>(shelfX_), static_cast<float>(shelfY_)) * inv;
    uvMax = glm::vec2(static_cast<float>(shelfX_ + w), static_cast<float>(shelfY_ + h)) * inv;
    shelfX_ += w + kPadding;
    // A taller glyph may still join the open shelf, as the next shelf's start is fixed only when
    // this one closes.
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

}  // namespace gr
