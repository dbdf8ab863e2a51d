/*
 * Checks which splash picture is chosen for an aspect ratio, above all exactly at the limits and
 * one float beside them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/FadeSplash.h"

using namespace gr;
using P = FadeSplash::Picture;

TEST(FadeSplashTest, ThePictureFollowsTheAspectRatioWithInclusiveBounds) {
    struct Case {
        float aspect;
        P picture;
    };
    // 1.5 itself still gives iPhone4 and the next float up gives iPad; 1.6 and 1.7 both belong to
    // iPhone5.
    const Case cases[] = {
        {1.0f, P::iPhone4},   {4.0f / 3.0f, P::iPhone4}, {1.5f, P::iPhone4},          {std::nextafter(1.5f, 2.0f), P::iPad},
        {1.55f, P::iPad},     {std::nextafter(1.6f, 0.0f), P::iPad},     {1.6f, P::iPhone5},          {1.65f, P::iPhone5},
        {1.7f, P::iPhone5},   {std::nextafter(1.7f, 2.0f), P::iPad},     {16.0f / 9.0f, P::iPad},     {2.165f, P::iPad},
        {1600.0f / 1000.0f, P::iPhone5}, {1700.0f / 1000.0f, P::iPhone5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aspect);
        EXPECT_EQ(FadeSplash::choose(c.aspect), c.picture);
    }
}
