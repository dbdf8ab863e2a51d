// The easing curves against a table computed independently from the written
// formulas (tools/oracle/ease_oracle.py, double precision), and the values the
// game relies on at the ends and in the middle of each curve.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "animation/Animate.h"
#include "animation/Equations.h"

using namespace gr;

namespace {

// The table is committed beside the script that made it.
const std::string kOracle =
    (std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "tools" / "oracle" / "ease_oracle.txt").lexically_normal().string();

// t is the elapsed time, b the start value, c the change (not the end value) and d the duration.
// The curve is an int so that tests can loop over the table and also pass numbers outside it.
float ease(float t, float b, float c, float d, int e) { return Equations::ChangeFloat(t, b, c, d, static_cast<Ease>(e)); }

// From 1 on, the curves come in groups of four, and the last two of each group are meant. For e =
// 3, (3 - 1) % 4 = 2 and it counts; for e = 5, 4 % 4 = 0 and it doesn't. Curve 0 belongs to no
// group.
bool isInOutOrOutIn(int e) { return e >= 1 && (e - 1) % 4 >= 2; }

}  // namespace

TEST(Equations, MatchTheIndependentOracleForEveryCurve) {
    std::ifstream in(kOracle);
    ASSERT_TRUE(in) << "missing " << kOracle;
    std::string line;
    std::set<std::string> curves;
    int rows = 0;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string name;
        double t, b, c, d, expected;
        // A row is a curve name, t, b, c, d and the expected value; one that is short or
        // unreadable fails here instead of being skipped.
        ASSERT_TRUE(ls >> name >> t >> b >> c >> d >> expected) << line;
        Ease e{};
        ASSERT_TRUE(enumFromName(name, e)) << "unknown curve " << name;
        float got = Equations::ChangeFloat(static_cast<float>(t), static_cast<float>(b), static_cast<float>(c), static_cast<float>(d), e);
        // Relative to the value; values near zero are held to the same 1e-5 absolutely.
        double tolerance = 1e-5 * std::max(std::abs(expected), 1.0);
        EXPECT_NEAR(got, expected, tolerance) << line;
        curves.insert(name);
        ++rows;
    }
    EXPECT_EQ(curves.size(), 41u) << "the oracle covers every curve";
    // Together with the count of names this asks for more than ten rows per curve on average.
    EXPECT_GT(rows, 41 * 10);
}

TEST(Equations, EveryCurveStartsAtTheStartValue) {
    for (int e = 0; e <= 40; ++e) EXPECT_FLOAT_EQ(ease(0, 5, 10, 2, e), 5.0f) << enumName(static_cast<Ease>(e));
}

TEST(Equations, EveryCurveEndsAtTheEndValueExceptTheExpoOffsets) {
    for (int e = 0; e <= 40; ++e) {
        // b + c = 5 + 10. The two exceptions stop slightly short, at 14.99 and 14.995.
        float expected = 15.0f;
        if (static_cast<Ease>(e) == Ease::EaseInExpo) expected = 5.0f + 0.999f * 10.0f;
        if (static_cast<Ease>(e) == Ease::EaseOutInExpo) expected = 5.0f + 0.9995f * 10.0f;
        EXPECT_NEAR(ease(2, 5, 10, 2, e), expected, 1e-5f) << enumName(static_cast<Ease>(e));
    }
}

TEST(Equations, InOutAndOutInCurvesAreHalfWayAtHalfTime) {
    int checked = 0;
    for (int e = 1; e <= 40; ++e) {
        if (!isInOutOrOutIn(e)) continue;
        float expected = static_cast<Ease>(e) == Ease::EaseInOutExpo ? 10.0025f : 10.0f;
        EXPECT_NEAR(ease(1, 5, 10, 2, e), expected, 1e-5f) << enumName(static_cast<Ease>(e));
        ++checked;
    }
    // Ten groups with two such curves each; the count guards against a filter that skips too much.
    EXPECT_EQ(checked, 20);
}

TEST(Equations, ExpoOffsets) {
    EXPECT_NEAR(ease(1, 0, 1, 1, static_cast<int>(Ease::EaseInExpo)), 0.999f, 1e-6f);
    EXPECT_EQ(ease(1, 0, 1, 1, static_cast<int>(Ease::EaseOutExpo)), 1.0f) << "exactly b + c at t = d";
    // Just before the end the curve lies slightly above its target, and at t = d it returns to
    // exactly 1. The last step therefore goes down by about 0.00002.
    float justBefore = ease(0.9999f, 0, 1, 1, static_cast<int>(Ease::EaseOutExpo));
    EXPECT_GT(justBefore, 1.00001f);
    EXPECT_NEAR(justBefore, 1.00002f, 2e-6f);
}

TEST(Equations, BounceAndElasticAtHalfTime) {
    // At half time the bounce has covered 0.765625 of the change, 5 + 7.65625, and the elastic
    // curve 1.015625 of it, 5 + 10.15625.
    EXPECT_FLOAT_EQ(ease(1, 5, 10, 2, static_cast<int>(Ease::EaseOutBounce)), 12.65625f);
    EXPECT_NEAR(ease(1, 5, 10, 2, static_cast<int>(Ease::EaseOutElastic)), 15.15625f, 1e-5f) << "above the end value";
}

TEST(Equations, BackOvershootsAndUndershoots) {
    float maxOut = 0, minIn = 1;
    // Samples only the inside of the curve, from 0.01 to 0.99, because the excess doesn't show at
    // the ends.
    for (int i = 1; i < 100; ++i) {
        float t = i / 100.0f;
        maxOut = std::max(maxOut, ease(t, 0, 1, 1, static_cast<int>(Ease::EaseOutBack)));
        minIn = std::min(minIn, ease(t, 0, 1, 1, static_cast<int>(Ease::EaseInBack)));
    }
    EXPECT_GT(maxOut, 1.05f);
    EXPECT_LT(minIn, -0.05f);
    EXPECT_NEAR(ease(1, 0, 1, 1, static_cast<int>(Ease::EaseOutBack)), 1.0f, 1e-6f) << "and comes back";
}

TEST(Equations, ValuesOutsideTheTableSelectNoCurve) {
    EXPECT_EQ(ease(1, 5, 10, 2, 41), 0.0f) << "0, not b";
    EXPECT_EQ(ease(1, 5, 10, 2, -1), 0.0f);
    EXPECT_EQ(Equations::ChangeVector(1, glm::vec3(5), glm::vec3(10), 2, static_cast<Ease>(41)), glm::vec3(0.0f));
}

TEST(Equations, NothingClampsTime) {
    // 10 * 3 / 2 = 15 lies beyond the end value of 10. In the circular curve t / d = 1.5 puts 1 -
    // 2.25 under the square root. Callers have to keep t within 0 to d themselves.
    EXPECT_FLOAT_EQ(ease(3, 0, 10, 2, 0), 15.0f) << "linear extrapolates";
    EXPECT_TRUE(std::isnan(ease(3, 0, 10, 2, static_cast<int>(Ease::EaseInCirc)))) << "circular curves give not-a-number";
}

TEST(Equations, ChangeVectorEasesEachAxisAlone) {
    // At half time the quadratic curve has covered 0.5 * 0.5 = 0.25 of the change: x is 1 + 0.25
    // and z is 3 + 0.25 * 2.
    glm::vec3 v = Equations::ChangeVector(0.5f, glm::vec3(1, 2, 3), glm::vec3(1, 0, 2), 1, Ease::EaseInQuad);
    EXPECT_FLOAT_EQ(v.x, 1.25f);
    EXPECT_FLOAT_EQ(v.y, 2.0f) << "no change, no move";
    EXPECT_FLOAT_EQ(v.z, 3.5f) << "twice as far as x";
}

TEST(Equations, FloatDelegatesAreTheFirstFourCurves) {
    // The index into FloatDelegates is the number of the Ease value, so reordering either one
    // breaks the match.
    for (int e = 0; e < 4; ++e)
        EXPECT_FLOAT_EQ(Animate::FloatDelegates[static_cast<std::size_t>(e)](0.7f, 1, 3, 2), ease(0.7f, 1, 3, 2, e));
}
