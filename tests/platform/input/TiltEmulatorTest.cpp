// The emulated tilt: every control at full deflection keeps the truck steering
// (0.05 <= |x| < 0.6), keys ramp, sticks and the mouse have dead zones, and
// calibration moves the middle.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/TiltEmulator.h"

using namespace gr;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kSteerMin = 0.05f;  // below this the truck drives straight
constexpr float kSteerMax = 0.6f;   // from here on too

float settle(TiltEmulator& e, const TiltControls& c, int frames = 120) {
    float x = 0.0f;
    for (int i = 0; i < frames; ++i) x = e.step(c, kDt);
    return x;
}

}  // namespace

TEST(TiltEmulator, FullDeflectionOfEveryControlStillSteers) {
    struct Case {
        const char* what;
        TiltControls c;
        float sign;
    };
    TiltControls keyRight;
    keyRight.right = true;
    TiltControls keyLeft;
    keyLeft.left = true;
    TiltControls stickRight;
    stickRight.stick = 1.0f;
    TiltControls stickLeft;
    stickLeft.stick = -1.0f;
    TiltControls mouseRightEdge;
    mouseRightEdge.mouseSteer = true;
    mouseRightEdge.mouseX = 1.0f;
    TiltControls mouseLeftEdge;
    mouseLeftEdge.mouseSteer = true;
    mouseLeftEdge.mouseX = 0.0f;
    TiltControls everything = keyRight;
    everything.stick = 1.0f;
    everything.mouseSteer = true;
    everything.mouseX = 1.0f;
    TiltControls mouseOutside = mouseRightEdge;
    mouseOutside.mouseX = 5.0f;  // the pointer left the window
    const Case cases[] = {
        {"D", keyRight, 1.0f},          {"A", keyLeft, -1.0f},
        {"stick right", stickRight, 1.0f}, {"stick left", stickLeft, -1.0f},
        {"mouse right", mouseRightEdge, 1.0f}, {"mouse left", mouseLeftEdge, -1.0f},
        {"all at once", everything, 1.0f}, {"mouse far outside", mouseOutside, 1.0f},
    };
    for (const Case& k : cases) {
        TiltEmulator e;
        float x = settle(e, k.c);
        EXPECT_GE(x * k.sign, kSteerMin) << k.what;
        EXPECT_LT(std::abs(x), kSteerMax) << k.what;
        EXPECT_FLOAT_EQ(std::abs(x), TiltEmulator::kMaxTilt) << k.what;
    }
}

TEST(TiltEmulator, NothingHeldIsStraight) {
    TiltEmulator e;
    TiltControls idle;
    EXPECT_EQ(settle(e, idle), 0.0f);
    TiltControls both;
    both.left = both.right = true;
    EXPECT_EQ(settle(e, both), 0.0f);
    TiltControls mouseOff;  // the mouse far right, but not steering
    mouseOff.mouseX = 1.0f;
    EXPECT_EQ(settle(e, mouseOff), 0.0f);
}

TEST(TiltEmulator, KeysRampUpAndLetGo) {
    TiltEmulator e;
    TiltControls d;
    d.right = true;
    float first = e.step(d, kDt);
    EXPECT_NEAR(first, TiltEmulator::kKeyRampPerSecond * kDt, 1e-6);
    int frames = 1;
    while (e.step(d, kDt) < TiltEmulator::kMaxTilt) ++frames;
    EXPECT_EQ(frames, 13);  // 0.55 / 2.5 per second = 0.22 s
    TiltControls none;
    int back = 0;
    while (e.step(none, kDt) > 0.0f) ++back;
    EXPECT_EQ(back, 8);  // 0.55 / 4 per second = 0.1375 s
    // Crossing from left to right ramps at the ramp rate all the way.
    TiltControls a;
    a.left = true;
    settle(e, a);
    float x = e.step(d, kDt);
    EXPECT_NEAR(x, -TiltEmulator::kMaxTilt + TiltEmulator::kKeyRampPerSecond * kDt, 1e-6);
}

TEST(TiltEmulator, AxisMappingHasADeadZoneAndStartsWhereTheTruckSteers) {
    struct Case {
        float axis;
        float expected;
    };
    const float dz = TiltEmulator::kStickDeadZone;
    const Case cases[] = {
        {0.0f, 0.0f},
        {dz, 0.0f},
        {-dz, 0.0f},
        {dz + 1e-4f, TiltEmulator::kSteerStart},
        {1.0f, TiltEmulator::kMaxTilt},
        {-1.0f, -TiltEmulator::kMaxTilt},
        {2.0f, TiltEmulator::kMaxTilt},
        {(dz + 1.0f) / 2.0f, (TiltEmulator::kSteerStart + TiltEmulator::kMaxTilt) / 2.0f},
        {NAN, 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(TiltEmulator::axisToTilt(c.axis, dz), c.expected, 1e-3) << c.axis;
}

TEST(TiltEmulator, GamepadStickMapping) {
    // What the raw stick positions of a pad do (SDL axis / 32767).
    struct Case {
        float stick;
        bool steers;
        float sign;
    };
    const Case cases[] = {{0.05f, false, 0}, {-0.12f, false, 0}, {0.2f, true, 1}, {-0.5f, true, -1}, {1.0f, true, 1}, {-1.0f, true, -1}};
    for (const Case& c : cases) {
        TiltEmulator e;
        TiltControls t;
        t.stick = c.stick;
        float x = e.step(t, kDt);  // a stick acts at once, no ramp
        if (!c.steers) {
            EXPECT_EQ(x, 0.0f) << c.stick;
        } else {
            EXPECT_GE(x * c.sign, kSteerMin) << c.stick;
            EXPECT_LT(std::abs(x), kSteerMax) << c.stick;
        }
    }
}

TEST(TiltEmulator, CalibrationMovesTheMiddle) {
    TiltEmulator e;
    TiltControls drift;
    drift.stick = 0.3f;  // a worn stick resting off centre
    EXPECT_GT(e.step(drift, kDt), 0.0f);
    e.calibrate(drift);
    EXPECT_EQ(e.step(drift, kDt), 0.0f);
    TiltControls held;
    held.stick = 0.9f;
    e.calibrate(held);  // a stick pushed over is not drift
    EXPECT_FLOAT_EQ(e.stickCentre(), 0.3f);

    TiltControls mouse;
    mouse.mouseSteer = true;
    mouse.mouseX = 0.7f;
    EXPECT_GT(e.step(mouse, kDt), 0.0f);
    e.calibrate(mouse);
    EXPECT_EQ(e.step(mouse, kDt), 0.0f);
    mouse.mouseX = 0.5f;
    EXPECT_LT(e.step(mouse, kDt), 0.0f);  // the old middle now tilts left

    TiltControls notSteering;
    notSteering.mouseX = 0.1f;
    e.calibrate(notSteering);
    EXPECT_FLOAT_EQ(e.mouseCentre(), 0.7f) << "the mouse's middle moves only while it steers";
    e.resetCalibration();
    EXPECT_FLOAT_EQ(e.mouseCentre(), 0.5f);
    EXPECT_FLOAT_EQ(e.stickCentre(), 0.0f);
}
