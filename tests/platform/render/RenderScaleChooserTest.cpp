// The automatic render scale: frames over the budget bring it down, frames well
// under bring it up, never past its bounds, without pumping between two scales,
// and nothing moves it while frames are held (the intro, a paused game).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/RenderScaleChooser.h"

using namespace gr;

namespace {

constexpr double kBudget = 1.0 / 120.0;

// A frame whose cost is a fixed part plus a part that grows with the pixel count, as a software rasteriser's does.
struct PixelCost {
    double fixed;
    double perFullFrame;  // the pixel part at scale 1
    double at(float scale) const { return fixed + perFullFrame * static_cast<double>(scale) * static_cast<double>(scale); }
};

// Runs `seconds` of frames of that cost; returns the scale at the end.
float run(RenderScaleChooser& c, const PixelCost& cost, double seconds, bool held = false) {
    for (double t = 0.0; t < seconds;) {
        const double dt = cost.at(c.scale());
        c.frame(dt, held);
        t += dt;
    }
    return c.scale();
}

TEST(RenderScaleChooserTest, FramesOverTheBudgetBringTheScaleDownUntilTheyFit) {
    RenderScaleChooser c;
    c.setBudget(kBudget, false);
    const PixelCost cost{0.003, 0.012};  // 15 ms at full scale
    const float settled = run(c, cost, 5.0);
    EXPECT_LT(settled, 1.0f);
    EXPECT_LE(cost.at(settled), kBudget * RenderScaleChooser::kOverMedian) << "the typical frame fits the budget at " << settled;
    EXPECT_GT(cost.at(settled + RenderScaleChooser::kStep), kBudget * RenderScaleChooser::kUpMedian) << "and it did not go lower than it needed";
}

TEST(RenderScaleChooserTest, FramesWellUnderTheBudgetBringItBackUp) {
    RenderScaleChooser c(0.5f);
    c.setBudget(kBudget, false);
    EXPECT_EQ(run(c, {0.001, 0.003}, 5.0), 1.0f) << "4 ms at full scale: room for all of it";
    RenderScaleChooser d(0.5f);
    d.setBudget(kBudget, false);
    const float s = run(d, {0.002, 0.008}, 10.0);  // 10 ms at full scale
    EXPECT_GT(s, 0.5f);
    EXPECT_LT(s, 1.0f);
}

TEST(RenderScaleChooserTest, NeverLeavesItsBounds) {
    struct Case {
        const char* what;
        float start;
        PixelCost cost;
        float expected;
    };
    const Case cases[] = {
        {"a frame that never fits stops at half", 1.0f, {0.020, 0.020}, RenderScaleChooser::kMinScale},
        {"an idle frame stops at full", 0.5f, {0.0005, 0.0005}, RenderScaleChooser::kMaxScale},
        {"a start below half is taken as half", 0.1f, {0.020, 0.0}, RenderScaleChooser::kMinScale},
        {"a start above full is taken as full", 3.0f, {0.0005, 0.0}, RenderScaleChooser::kMaxScale},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        RenderScaleChooser c(k.start);
        c.setBudget(kBudget, false);
        float lowest = c.scale(), highest = c.scale();
        for (int i = 0; i < 2000; ++i) {
            c.frame(k.cost.at(c.scale()), false);
            lowest = std::min(lowest, c.scale());
            highest = std::max(highest, c.scale());
        }
        EXPECT_GE(lowest, RenderScaleChooser::kMinScale);
        EXPECT_LE(highest, RenderScaleChooser::kMaxScale);
        EXPECT_FLOAT_EQ(c.scale(), k.expected);
    }
}

TEST(RenderScaleChooserTest, StepsAreWholeAndBadTimesAreIgnored) {
    EXPECT_FLOAT_EQ(RenderScaleChooser::snap(0.73f), 0.75f);
    EXPECT_FLOAT_EQ(RenderScaleChooser::snap(0.2f), 0.5f);
    EXPECT_FLOAT_EQ(RenderScaleChooser::snap(NAN), 1.0f);
    RenderScaleChooser c;
    c.setBudget(kBudget, false);
    for (int i = 0; i < 200; ++i) {
        c.frame(NAN, false);
        c.frame(-1.0, false);
        c.frame(INFINITY, false);
    }
    EXPECT_EQ(c.scale(), 1.0f);
    EXPECT_EQ(c.changes(), 0);
}

// Inside the band between "too slow" and "room to grow" the scale stays where it is,
// and a step up that goes over again is not tried again soon: it does not pump.
TEST(RenderScaleChooserTest, HysteresisKeepsItFromPumping) {
    RenderScaleChooser still(0.8f);
    still.setBudget(kBudget, false);
    // 0.8 costs 0.87 of the budget: not over, and 0.85 would be predicted over the up mark.
    const PixelCost band{0.0, kBudget * 0.87 / 0.64};
    run(still, band, 30.0);
    EXPECT_FLOAT_EQ(still.scale(), 0.8f);
    EXPECT_EQ(still.changes(), 0);

    // A machine whose cost jumps above a scale (the next step spills out of a cache, say): 0.75 is
    // comfortably under, 0.8 is over. Stepping up is a mistake each time; it must be tried rarely.
    RenderScaleChooser c(0.75f);
    c.setBudget(kBudget, false);
    struct Cliff {
        double at(float s) const { return s > 0.775f ? kBudget * 1.2 : kBudget * 0.6; }
    } cliff;
    int tries = 0, lowerThanNeeded = 0;
    float last = c.scale();
    for (double t = 0.0; t < 120.0;) {
        const double dt = cliff.at(c.scale());
        c.frame(dt, false);
        t += dt;
        if (c.scale() > 0.775f && last < 0.775f) ++tries;
        if (c.scale() < 0.725f) ++lowerThanNeeded;
        last = c.scale();
    }
    EXPECT_LE(tries, 5) << "two minutes: tried at first, then after 8, 16, 32 and 64 s at most";
    EXPECT_GE(tries, 2) << "but it does try again";
    EXPECT_EQ(lowerThanNeeded, 0) << "a failed step up goes back to the scale that held";
}

// When what costs is not the pixels (the stretch over the window costs more than the pixels
// saved, or another program holds the cores), a lower scale makes nothing faster: it goes back.
TEST(RenderScaleChooserTest, AStepDownThatDoesNotHelpIsTakenBack) {
    RenderScaleChooser c;
    c.setBudget(kBudget, false);
    struct Stretch {
        double at(float s) const { return s < 1.0f ? 0.013 : 0.012; }  // over the budget at any scale, worst when stretched
    } stretch;
    double belowFull = 0.0, total = 0.0;
    for (double t = 0.0; t < 60.0;) {
        const double dt = stretch.at(c.scale());
        c.frame(dt, false);
        t += dt;
        total += dt;
        if (c.scale() < 1.0f) belowFull += dt;
    }
    EXPECT_EQ(c.scale(), 1.0f) << "back at full scale";
    EXPECT_LT(belowFull / total, 0.1) << "and it spent little time below it: tries get rarer";

    RenderScaleChooser d;
    d.setBudget(kBudget, false);
    EXPECT_LT(run(d, {0.003, 0.012}, 5.0), 1.0f) << "where the pixels are the cost, it stays down";
}

// A window with its own depth buffer draws full scale straight into itself and anything less into a
// target: the scales just under full are left out, so auto never makes a near-full-size target.
TEST(RenderScaleChooserTest, WithFullScaleDrawnDirectTheScalesJustUnderFullAreLeftOut) {
    const float top = RenderScaleChooser::kHighestBelowDirect;
    auto scalesSeen = [](RenderScaleChooser& c, const auto& cost, double seconds) {
        std::vector<float> seen{c.scale()};
        for (double t = 0.0; t < seconds;) {
            const double dt = cost.at(c.scale());
            c.frame(dt, false);
            t += dt;
            if (c.scale() != seen.back()) seen.push_back(c.scale());
        }
        return seen;
    };
    auto withoutGap = [](float start, const PixelCost& cost) {
        RenderScaleChooser c(start);
        c.setBudget(kBudget, false);
        return run(c, cost, 20.0);
    };
    const PixelCost nearlyFits{0.0, kBudget * 1.1};  // 9.2 ms at full scale
    ASSERT_GT(withoutGap(1.0f, nearlyFits), top + 1e-4f) << "drawn offscreen at every scale, it settles in the gap";
    const struct {
        const char* what;
        float start;
        PixelCost cost;
        float settlesAt;
    } cases[] = {
        {"9.2 ms at full: the fit is in the gap, so it goes to the highest scale below it", 1.0f, nearlyFits, top},
        {"15 ms at full: well below the gap, where it goes anyway", 1.0f, {0.003, 0.012}, withoutGap(1.0f, {0.003, 0.012})},
        {"4 ms at full, starting low: up in steps, then over the gap to full", 0.5f, {0.001, 0.003}, 1.0f},
    };
    for (const auto& c : cases) {
        RenderScaleChooser chooser(c.start);
        chooser.setBudget(kBudget, false);
        chooser.setFullScaleDirect(true);
        const std::vector<float> seen = scalesSeen(chooser, c.cost, 20.0);
        EXPECT_FLOAT_EQ(seen.back(), c.settlesAt) << c.what;
        for (float s : seen) EXPECT_TRUE(s <= top + 1e-4f || s == 1.0f) << c.what << ": went to " << s;
    }
    RenderScaleChooser gap(0.9f);
    gap.setFullScaleDirect(true);
    EXPECT_FLOAT_EQ(gap.scale(), 1.0f) << "a scale in the gap is taken up to full";
}

TEST(RenderScaleChooserTest, HeldFramesChangeNothing) {
    RenderScaleChooser c;
    c.setBudget(kBudget, false);
    const PixelCost slow{0.010, 0.010};
    EXPECT_EQ(run(c, slow, 10.0, true), 1.0f) << "a paused game's frames say nothing of the 3D";
    EXPECT_EQ(c.changes(), 0);
    EXPECT_LT(run(c, slow, 1.0, false), 1.0f) << "released, it follows the frames again";

    RenderScaleChooser d(0.5f);
    d.setBudget(kBudget, false);
    EXPECT_EQ(run(d, {0.0005, 0.0005}, 10.0, true), 0.5f) << "nor does it climb while held";
}

// Waiting for the display every frame reads as exactly the budget: only missed refreshes count,
// and a step up is tried after a calm spell.
TEST(RenderScaleChooserTest, WithVsyncMissedRefreshesCountAndCalmTriesAStepUp) {
    constexpr double kRefresh = 1.0 / 60.0;
    RenderScaleChooser c;
    c.setBudget(kRefresh, true);
    // The frames fit at 0.75 and below; above it every other frame misses a refresh.
    int frame = 0;
    auto shown = [&](float s) { return s > 0.775f && (frame++ % 2) ? 2 * kRefresh : kRefresh; };
    for (double t = 0.0; t < 3.0;) {
        const double dt = shown(c.scale());
        c.frame(dt, false);
        t += dt;
    }
    EXPECT_LE(c.scale(), 0.75f) << "missed refreshes bring it down";
    RenderScaleChooser calm(0.6f);
    calm.setBudget(kRefresh, true);
    for (int i = 0; i < 60 * 3; ++i) calm.frame(kRefresh, false);
    EXPECT_FLOAT_EQ(calm.scale(), 0.6f) << "three calm seconds: not yet";
    for (int i = 0; i < 60 * 3; ++i) calm.frame(kRefresh, false);
    EXPECT_GT(calm.scale(), 0.6f) << "after a calm spell it tries the next step";
}

}  // namespace
