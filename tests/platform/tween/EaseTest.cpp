// Every ease curve starts at 0 and ends at 1; spot values pin the shapes the
// game names (linear, spring, easeInOutBounce) and a few others.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Ease.h"

using namespace gr;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so a curve added to it is checked without touching this test,
    // provided the values stay consecutive from 0.
    for (int i = 0; i < kEaseTypeCount; ++i) {
        EaseType e = static_cast<EaseType>(i);
        // The ends are compared exactly: a tween must land on its target without a rounding error.
        EXPECT_EQ(evaluateEase(e, 0.0f), 0.0f) << enumName(e);
        EXPECT_EQ(evaluateEase(e, 1.0f), 1.0f) << enumName(e);
        EXPECT_EQ(evaluateEase(e, -0.5f), 0.0f) << enumName(e) << ": clamped";
        EXPECT_EQ(evaluateEase(e, 1.5f), 1.0f) << enumName(e) << ": clamped";
        // Near the ends the curve is near its end values: no jumps.
        EXPECT_NEAR(evaluateEase(e, 0.999f), 1.0f, 0.05f) << enumName(e);
        // A thousandth of the way in, a curve may have moved by 0.05 at most, which catches one
        // that is right only at the clamped ends.
        EXPECT_NEAR(evaluateEase(e, 0.001f), 0.0f, 0.05f) << enumName(e);
    }
    EXPECT_STREQ(enumName(EaseType::linear), "linear");
    // These numbers are pinned: adding or moving an entry ahead of them shifts the values and
    // fails here.
    EXPECT_EQ(static_cast<int>(EaseType::spring), 22);
    EXPECT_EQ(static_cast<int>(EaseType::easeInOutBounce), 25);
    EXPECT_EQ(static_cast<int>(EaseType::punch), 32);
}

TEST(Ease, SpotValues) {
    struct Case {
        EaseType e;
        float t;
        float expected;
    };
    // The expected values follow from the formulas. easeInOutQuad at 0.25 is 2 * 0.25^2 = 0.125,
    // and easeOutExpo at 0.5 is 1 - 2^-5 = 1 - 1/32. easeOutBounce at 1/2.75 is where its first
    // arc lands: 7.5625 / 2.75^2 = 1.
    const Case cases[] = {
        {EaseType::linear, 0.3f, 0.3f},           {EaseType::easeInQuad, 0.5f, 0.25f},
        {EaseType::easeOutQuad, 0.5f, 0.75f},     {EaseType::easeInOutQuad, 0.25f, 0.125f},
        {EaseType::easeInCubic, 0.5f, 0.125f},    {EaseType::easeOutCubic, 0.5f, 0.875f},
        {EaseType::easeInOutCubic, 0.5f, 0.5f},   {EaseType::easeInQuart, 0.5f, 0.0625f},
        {EaseType::easeInQuint, 0.5f, 0.03125f},  {EaseType::easeInOutSine, 0.5f, 0.5f},
        {EaseType::easeOutSine, 0.5f, std::sqrt(0.5f)}, {EaseType::easeOutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
        {EaseType::easeInOutExpo, 0.5f, 0.5f},    {EaseType::easeOutCirc, 0.5f, std::sqrt(0.75f)},
        {EaseType::easeOutBounce, 1.0f / 2.75f, 1.0f}, {EaseType::easeInOutBounce, 0.5f, 0.5f},
        {EaseType::easeInOutBack, 0.5f, 0.5f},    {EaseType::easeOutElastic, 0.5f, 1.0f + std::pow(2.0f, -5.0f) * std::sin((5.0f - 0.75f) * 2.0f * 3.14159265f / 3.0f)},
    };
    for (const Case& c : cases) EXPECT_NEAR(evaluateEase(c.e, c.t), c.expected, 1e-4f) << enumName(c.e) << " at " << c.t;
}

TEST(Ease, OvershootingCurvesOvershootAndTheOthersStayInside) {
    // Samples the curve at 1001 evenly spaced points and returns the highest value, so a narrow
    // overshoot is not missed.
    auto peak = [](EaseType e) {
        float m = 0.0f;
        for (int i = 0; i <= 1000; ++i) m = std::max(m, evaluateEase(e, i / 1000.0f));
        return m;
    };
    for (EaseType e : {EaseType::spring, EaseType::easeOutBack, EaseType::easeOutElastic})
        EXPECT_GT(peak(e), 1.02f) << enumName(e);
    // A linear path would be at 0.075 here.
    EXPECT_GT(evaluateEase(EaseType::punch, 0.075f), 0.5f) << "the punch kicks far ahead of a linear path";
    for (EaseType e : {EaseType::linear, EaseType::easeInOutQuad, EaseType::easeOutBounce, EaseType::easeInOutBounce,
                       EaseType::easeOutExpo})
        EXPECT_LE(peak(e), 1.0f + 1e-5f) << enumName(e);
    // Plain curves never go backwards.
    for (EaseType e : {EaseType::linear, EaseType::easeInQuad, EaseType::easeInOutCubic, EaseType::easeOutExpo,
                       EaseType::easeInOutCirc}) {
        // Starts at 0, the value of each curve at t = 0, so the first step is checked as well.
        float last = 0.0f;
        for (int i = 1; i <= 100; ++i) {
            float v = evaluateEase(e, i / 100.0f);
            // The small slack allows for float rounding between neighbouring samples.
            EXPECT_GE(v, last - 1e-6f) << enumName(e);
            last = v;
        }
    }
}

// Unlike an ease, which goes from 0 to 1, this curve starts and ends at 0. It is a factor for an
// offset from rest that has to vanish at the end.
TEST(Ease, PunchCurveKicksAndComesBackToRest) {
    EXPECT_EQ(punchCurve(0.0f), 0.0f);
    EXPECT_EQ(punchCurve(1.0f), 0.0f);
    // Both begin at the rest value 0, so a negative trough means the curve really went below rest.
    float peak = 0.0f, trough = 0.0f;
    for (int i = 0; i <= 1000; ++i) {
        float v = punchCurve(i / 1000.0f);
        peak = std::max(peak, v);
        trough = std::min(trough, v);
    }
    EXPECT_GT(peak, 0.5f);
    // The peak stays under 1, so a punch never reaches its full amount.
    EXPECT_LT(peak, 1.0f);
    EXPECT_LT(trough, -0.1f) << "it rings back past rest";
    EXPECT_LT(std::abs(punchCurve(0.95f)), 0.01f) << "settled by the end";
}
