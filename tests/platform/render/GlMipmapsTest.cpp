// The smaller levels of mipmapped textures are averaged on the CPU: every
// source texel counts once, odd edges included, and values round to nearest.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/gl/GlMipmaps.h"

using namespace gr;

namespace {

// Runs the CPU halving of texture levels and the red and blue swap over small byte arrays and
// compares the results byte for byte. Each row of the halving table holds packed texels of bpp
// bytes and the bytes expected back, and the output vector starts empty, so halveLevel has to size
// it. A further test feeds every level into the next one until a single texel is left, which must
// still be close to the mean of the first level.
struct HalveCase {
    const char* what;
    int w, h, bpp;
    std::vector<std::uint8_t> from;
    std::vector<std::uint8_t> want;
};

}  // namespace

TEST(GlMipmaps, ALevelHalvedAveragesTheTexelsItCovers) {
    // The 3x3 row sums to 8 * 9 + 90 = 162, and 162 / 9 = 18. In the last row alpha averages 255
    // and 0 to 127.5, which rounds up to 128.
    const std::vector<HalveCase> cases = {
        {"2x2 to one texel", 2, 2, 1, {0, 10, 20, 30}, {15}},
        {"rounds to nearest", 2, 2, 1, {0, 0, 0, 1}, {0}},
        {"rounds half up", 2, 2, 1, {0, 0, 1, 1}, {1}},
        {"odd width folds the last column in", 3, 1, 1, {0, 30, 90}, {40}},
        {"3x3 is one texel of all nine", 3, 3, 1, {9, 9, 9, 9, 9, 9, 9, 9, 90}, {18}},
        {"a row halves along its length only", 4, 1, 1, {0, 2, 100, 200}, {1, 150}},
        {"a column halves along its height only", 1, 4, 1, {0, 2, 100, 200}, {1, 150}},
        {"1x1 stays", 1, 1, 1, {77}, {77}},
        {"channels are kept apart", 2, 1, 4, {255, 0, 10, 255, 255, 100, 30, 0}, {255, 50, 20, 128}},
    };
    for (const HalveCase& c : cases) {
        std::vector<std::uint8_t> out;
        halveLevel(c.from.data(), c.w, c.h, c.bpp, out);
        EXPECT_EQ(out, c.want) << c.what;
    }
}

TEST(GlMipmaps, HalvingAgainAndAgainEndsInOneTexelOfTheMean) {
    // A 16x8 ramp: the mean of the whole picture must survive down to 1x1.
    int w = 16, h = 8;
    std::vector<std::uint8_t> level(static_cast<std::size_t>(w * h));
    long sum = 0;
    // The assignment yields the stored byte, so sum adds exactly what the level holds. The largest
    // value is 127 * 2 = 254, which still fits a byte.
    for (int i = 0; i < w * h; ++i) sum += level[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 2);
    std::vector<std::uint8_t> next;
    int levels = 0;
    while (w > 1 || h > 1) {
        halveLevel(level.data(), w, h, 1, next);
        // Sides halve rounding down but stop at 1. The height gets there after three rounds while
        // the width is still 2, so the fourth round halves a single row.
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
        ASSERT_EQ(next.size(), static_cast<std::size_t>(w * h));
        // The old, larger level becomes the next output buffer, so halveLevel must shrink it as
        // well as fill it.
        level.swap(next);
        ++levels;
    }
    EXPECT_EQ(levels, 4) << "16x8, 8x4, 4x2, 2x1, 1x1";
    // The sum is 16256, so the mean is 127; the tolerance of 1 allows for rounding at each of the
    // four steps.
    EXPECT_NEAR(level[0], static_cast<double>(sum) / 128.0, 1.0);
}

TEST(GlMipmaps, RedAndBlueSwapInEveryTexelAndSwapBack) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> from, want;
    };
    const std::vector<Case> cases = {
        {"one texel", {1, 2, 3, 4}, {3, 2, 1, 4}},
        {"two texels", {10, 20, 30, 40, 50, 60, 70, 80}, {30, 20, 10, 40, 70, 60, 50, 80}},
        {"a partial texel at the end stays", {1, 2, 3, 4, 5, 6, 7}, {3, 2, 1, 4, 5, 6, 7}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> px = c.from;
        // The length is in bytes, not texels: 7 bytes are one whole texel and three bytes left
        // alone.
        swapRedBlue(px.data(), px.size());
        EXPECT_EQ(px, c.want) << c.what;
        swapRedBlue(px.data(), px.size());
        EXPECT_EQ(px, c.from) << c.what << ", swapped back";
    }
}
