// The glyph atlas: a full atlas grows to its largest size, then is emptied at the next frame's
// start, and layouts know to redo themselves.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/ui/GlyphAtlas.h"

using namespace gr;

namespace {

// Adds square blocks until the atlas refuses one; returns how many went in.
int fill(GlyphAtlas& atlas, int side) {
    // One byte per pixel. The value only has to differ from zero, so that a leftover block can be
    // told from an emptied atlas.
    std::vector<std::uint8_t> block(static_cast<std::size_t>(side * side), 200);
    glm::vec2 a, b;
    int added = 0;
    while (atlas.add(side, side, block.data(), side, a, b)) ++added;
    return added;
}

// Turns the patch's UV back into a pixel position with the texture's current size, so it works
// before and after growth.
bool whitePatchThere(const GlyphAtlas& atlas) {
    const glm::vec2 w = atlas.whiteUv();
    const auto& t = *atlas.texture();
    return t.pixel(static_cast<int>(w.x * t.width()), static_cast<int>(w.y * t.height())).w == 1.0f;
}

}  // namespace

// The atlas is a shared singleton, so the test resets it first to get a known size and again at
// the end to leave the next test a small, empty one.
TEST(GlyphAtlasTest, AFullAtlasGrowsOnceThenEmptiesAtTheNextFrameAndKeepsItsWhitePatch) {
    Log::setQuiet(true);
    GlyphAtlas& atlas = GlyphAtlas::get();
    atlas.reset();
    ASSERT_EQ(atlas.size(), GlyphAtlas::kStartSize);
    ASSERT_EQ(atlas.texture()->width(), GlyphAtlas::kStartSize);
    const Texture* texture = atlas.texture().get();
    const int side = 500;  // four such blocks fill a 1024 atlas, sixteen a 2048 one
    struct Step {
        int sizeBefore, minAdded, maxAdded, sizeAfter;
    };
    // The counts are ranges because the white patch and the packing also take room. The upper
    // bounds are plain geometry: 1024 / 500 gives 2 per side, so 4, and 2048 / 500 gives 4 per
    // side, so 16.
    const Step steps[] = {
        {1024, 1, 4, 2048},   // the first time it fills it doubles
        {2048, 9, 16, 2048},  // at the largest size it is emptied instead
        {2048, 9, 16, 2048},
    };
    // The steps depend on their order: each one starts with the atlas as the step before left it.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.sizeBefore);
        const std::uint32_t generation = atlas.generation();
        const int added = fill(atlas, side);
        EXPECT_GE(added, s.minAdded);
        EXPECT_LE(added, s.maxAdded);
        EXPECT_TRUE(atlas.full());
        glm::vec2 a, b;
        const std::uint8_t small[16] = {};
        // Four 500-pixel blocks leave a 24-pixel strip in a 1024 atlas, where a 4x4 glyph could
        // fit. It is refused because the atlas is already marked full.
        EXPECT_FALSE(atlas.add(4, 4, small, 4, a, b)) << "nothing more this frame, not even a small glyph";
        EXPECT_EQ(atlas.generation(), generation) << "glyphs placed this frame stay valid until it ends";
        // Growing or emptying waits for this call, since either one makes UVs that were already
        // handed out wrong.
        atlas.beginFrame();
        EXPECT_FALSE(atlas.full());
        EXPECT_EQ(atlas.generation(), generation + 1) << "cached layouts see the change";
        EXPECT_EQ(atlas.size(), s.sizeAfter);
        EXPECT_EQ(atlas.texture()->width(), s.sizeAfter);
        EXPECT_EQ(atlas.texture()->height(), s.sizeAfter);
        EXPECT_EQ(atlas.texture().get(), texture) << "the same texture object, so held pointers stay good";
        EXPECT_TRUE(whitePatchThere(atlas)) << "the white patch is back";
        // Pixel (250, 250) is well inside a block packed into the first corner, so it would still
        // read non-zero if the old contents had stayed.
        EXPECT_EQ(atlas.texture()->pixel(side / 2, side / 2).w, 0.0f) << "old glyphs are gone";
    }
    atlas.reset();
    EXPECT_EQ(atlas.size(), GlyphAtlas::kStartSize);
    EXPECT_TRUE(whitePatchThere(atlas));
    Log::setQuiet(false);
}

TEST(GlyphAtlasTest, AGlyphTooBigForTheSmallAtlasGoesInOnceItHasGrown) {
    Log::setQuiet(true);
    GlyphAtlas& atlas = GlyphAtlas::get();
    atlas.reset();
    const int side = GlyphAtlas::kStartSize + 100;
    std::vector<std::uint8_t> block(static_cast<std::size_t>(side * side), 255);
    glm::vec2 a, b;
    // At 1124 pixels the block cannot fit a 1024 atlas even when that is empty. The refusal itself
    // is what makes the next beginFrame grow the atlas.
    EXPECT_FALSE(atlas.add(side, side, block.data(), side, a, b));
    atlas.beginFrame();
    ASSERT_TRUE(atlas.add(side, side, block.data(), side, a, b));
    EXPECT_LT(b.x, 1.0f);
    EXPECT_LT(b.y, 1.0f);
    // 1124 / 2048 is about 0.549; multiplying by the grown size must give the side back. UVs still
    // divided by 1024 would come out above 1.
    EXPECT_FLOAT_EQ((b.x - a.x) * static_cast<float>(GlyphAtlas::kMaxSize), static_cast<float>(side)) << "UVs in the grown atlas";
    atlas.reset();
    Log::setQuiet(false);
}
