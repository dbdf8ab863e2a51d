// The glyph atlas: a full atlas is emptied at the next frame's start, and layouts know to redo themselves.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/ui/GlyphAtlas.h"

using namespace gr;

TEST(GlyphAtlasTest, AFullAtlasEmptiesAtTheNextFrameAndKeepsItsWhitePatch) {
    Log::setQuiet(true);
    GlyphAtlas& atlas = GlyphAtlas::get();
    atlas.clear();
    const std::uint32_t generation = atlas.generation();
    const int side = 500;  // 16 such blocks fill the 2048 atlas
    std::vector<std::uint8_t> block(static_cast<std::size_t>(side * side), 200);
    glm::vec2 a, b;
    int added = 0;
    while (atlas.add(side, side, block.data(), side, a, b)) ++added;
    EXPECT_GE(added, 9);
    EXPECT_LE(added, 16);
    EXPECT_TRUE(atlas.full());
    EXPECT_FALSE(atlas.add(4, 4, block.data(), 4, a, b)) << "nothing more this frame, not even a small glyph";
    EXPECT_EQ(atlas.generation(), generation) << "glyphs placed this frame stay valid until it ends";
    atlas.beginFrame();
    EXPECT_FALSE(atlas.full());
    EXPECT_EQ(atlas.generation(), generation + 1) << "cached layouts see the change";
    const glm::vec2 w = atlas.whiteUv();
    const auto& t = *atlas.texture();
    EXPECT_EQ(t.pixel(static_cast<int>(w.x * t.width()), static_cast<int>(w.y * t.height())).w, 1.0f) << "the white patch is back";
    EXPECT_TRUE(atlas.add(side, side, block.data(), side, a, b));
    Log::setQuiet(false);
}
