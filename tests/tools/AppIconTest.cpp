// The application icon: a rounded tile with see-through corners, and the same
// picture at every size (the small ones are not a different drawing).
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "assetgen/Icon.h"

using namespace gr::assetgen;

TEST(AppIconTest, EverySizeIsTheSamePictureOnARoundedTile) {
    for (int size : appIconSizes()) {
        const Image icon = appIcon(size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        EXPECT_EQ(icon.at(0, 0).w, 0.0f) << size << ": the corners are see-through";
        EXPECT_EQ(icon.at(size - 1, size - 1).w, 0.0f) << size;
        EXPECT_FLOAT_EQ(icon.at(size / 2, size / 2).w, 1.0f) << size << ": the tile is opaque";
        // A larger drawing averaged down to this size looks like this one.
        const int f = size >= 512 ? 2 : 4;
        const Image big = appIcon(size * f);
        double diff = 0.0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                glm::vec4 mean(0.0f);
                for (int j = 0; j < f; ++j)
                    for (int i = 0; i < f; ++i) mean += big.at(x * f + i, y * f + j);
                mean /= static_cast<float>(f * f);
                diff += glm::length(mean - icon.at(x, y));
            }
        EXPECT_LT(diff / (size * size), 0.06) << size;
    }
}
