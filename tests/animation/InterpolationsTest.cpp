/*
 * Checks easing formulas against values worked out by hand, with no scene or scheduler. Two sets
 * are covered, and their arguments differ: EaseOutQuart takes start, distance, elapsed and
 * duration, while Sinerp and Coserp take start, end and a factor.
 */
#include <gtest/gtest.h>

#include "animation/Animate.h"
#include "animation/Interpolations.h"

using namespace gr;

TEST(Interpolations, EaseOutQuart) {
    EXPECT_FLOAT_EQ(Interpolations::EaseOutQuart(0, 10, 3, 2), 10.0f) << "past the duration: start + distance";
    EXPECT_FLOAT_EQ(Interpolations::EaseOutQuart(0, 10, 0, 2), 0.0f);
    // Half the time is left, and 0.5^4 = 0.0625, so the result is 13.375.
    EXPECT_FLOAT_EQ(Interpolations::EaseOutQuart(4, 10, 1, 2), 4.0f + 10.0f * (1.0f - 0.0625f));
}

TEST(Interpolations, EaseOutCurveLeavesSteeplyAndSettlesFlat) {
    // Arguments are start time, start value, end time, end value: keys (1, 2) and (3, 6).
    AnimationCurve c = Interpolations::EaseOutCurve(1, 2, 3, 6);
    ASSERT_EQ(c.keys().size(), 2u);
    EXPECT_FLOAT_EQ(c.keys()[0].inTangent, 0.0f);
    EXPECT_FLOAT_EQ(c.keys()[0].outTangent, 4.0f) << "(6 - 2) / ((3 - 1) * 0.5)";
    EXPECT_FLOAT_EQ(c.keys()[1].inTangent, 0.0f);
    EXPECT_FLOAT_EQ(c.keys()[1].outTangent, 0.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 2.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(3), 6.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(0), 2.0f) << "held before the first key";
    EXPECT_FLOAT_EQ(c.Evaluate(9), 6.0f) << "held after the last key";
    // Hermite at s = 0.5: 0.5*2 + 0.125*span*4 + 0.5*6, span 2.
    EXPECT_FLOAT_EQ(c.Evaluate(2), 5.0f);
    EXPECT_GT(c.Evaluate(2.8f), c.Evaluate(2.6f));
    // With these tangents the value is 6 - 4u^2, u being the share of time left: 5.9999 - 5.9996 =
    // 0.0003.
    EXPECT_LT(c.Evaluate(2.99f) - c.Evaluate(2.98f), 0.01f) << "flat at the end";
}

TEST(Interpolations, SinerpAndCoserpClampTheirFactor) {
    EXPECT_FLOAT_EQ(Animate::Interpolations::Sinerp(2, 4, 0), 2.0f);
    EXPECT_FLOAT_EQ(Animate::Interpolations::Sinerp(2, 4, 1), 4.0f);
    EXPECT_NEAR(Animate::Interpolations::Sinerp(2, 4, 1.0f / 3.0f), 3.0f, 1e-6f) << "sin(pi/6) = 0.5";
    EXPECT_FLOAT_EQ(Animate::Interpolations::Sinerp(2, 4, -0.5f), 2.0f) << "negative factor clamped";
    EXPECT_FLOAT_EQ(Animate::Interpolations::Coserp(-0.5f, 1, 0), -0.5f);
    EXPECT_NEAR(Animate::Interpolations::Coserp(-0.5f, 1, 2.0f / 3.0f), 0.25f, 1e-6f) << "1 - cos(pi/3) = 0.5";
    EXPECT_FLOAT_EQ(Animate::Interpolations::Coserp(-0.5f, 1, 1), 1.0f);
    // Unclamped, 1 - cos(2.5 * pi/2) is about 1.71 and the result would overshoot to about 2.06.
    EXPECT_FLOAT_EQ(Animate::Interpolations::Coserp(-0.5f, 1, 2.5f), 1.0f) << "factor above 1 clamped";
}
