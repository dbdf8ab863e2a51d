// The tilt fed into Input: keys through the Input state, writes only on
// change (a script's tilt holds), accelerometer readings turned to the screen,
// and the neutral pose of a calibration.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/TiltInput.h"
#include "platform/window/Screen.h"

using namespace gr;

namespace {

// Drives TiltInput against an Input one frame at a time and checks the acceleration vector left
// there. The fixture tests feed keys, mouse positions or a sensor reading, and the result is read
// after frame() has run. The TiltMapping tests need no frames: they call the static functions that
// turn a device reading, a neutral pose or a plain number into a vector or a rotation. The vectors
// are directions of unit length, with x positive to the right and y negative for a device held
// upright.
constexpr float kDt = 1.0f / 60.0f;
constexpr float kG = TiltInput::kStandardGravity;

class TiltInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        input.reset();
        // The mouse tests depend on this width: x = 1280 is full right and x = 640 is neutral.
        Screen::setSize(1280, 720);
    }
    void frame() {
        // Tests feed their events before this call, and update() still has to see them in the same
        // frame.
        input.beginFrame();
        tilt.update(input, kDt);
    }
    Input input;
    TiltInput tilt{false};
};

}  // namespace

TEST_F(TiltInputTest, KeysTiltTheVectorWithinTheSteeringBand) {
    input.feedKey(TiltInput::keyRight(), true);
    // Sixty steps of 1/60 s give the held key one second, enough for the tilt to arrive at its
    // limit.
    for (int i = 0; i < 60; ++i) frame();
    glm::vec3 a = input.acceleration();
    EXPECT_FLOAT_EQ(a.x, TiltEmulator::kMaxTilt);
    EXPECT_NEAR(glm::length(a), 1.0f, 1e-5);
    EXPECT_LT(a.y, 0.0f);
    input.feedKey(TiltInput::keyRight(), false);
    for (int i = 0; i < 60; ++i) frame();
    // Compared exactly, since a released key must leave no small remainder that keeps steering.
    EXPECT_EQ(input.acceleration().x, 0.0f);
}

TEST_F(TiltInputTest, AScriptedTiltHoldsUntilATiltControlMoves) {
    frame();
    // Set after a first frame, so this is the latest write. The 30 updates that follow see no
    // control move and must not put their own neutral vector over it.
    input.setAcceleration(TiltInput::vectorFromTilt(0.3f));  // what a script's "tilt 0.3" does
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_FLOAT_EQ(input.acceleration().x, 0.3f);
    input.feedKey(TiltInput::keyLeft(), true);
    // A single frame has to bring x below zero, so the key takes over from the scripted 0.3 at
    // once.
    frame();
    EXPECT_LT(input.acceleration().x, 0.0f);
}

TEST_F(TiltInputTest, MouseSteeringByShiftOrTheToggle) {
    input.feedMouseMove({1280.0f, 360.0f});  // right edge
    frame();
    EXPECT_EQ(input.acceleration().x, 0.0f) << "the mouse alone does not steer";
    input.feedKey(SDLK_LSHIFT, true);
    frame();
    EXPECT_FLOAT_EQ(input.acceleration().x, TiltEmulator::kMaxTilt);
    input.feedKey(SDLK_LSHIFT, false);
    frame();
    EXPECT_EQ(input.acceleration().x, 0.0f);
    // The mouse still rests at the right edge and shift is up, so only the toggle can bring the
    // full tilt back.
    input.feedKey(TiltInput::keyMouseSteer(), true);
    frame();
    EXPECT_TRUE(tilt.mouseSteering());
    EXPECT_FLOAT_EQ(input.acceleration().x, TiltEmulator::kMaxTilt);
    input.feedKey(TiltInput::keyMouseSteer(), false);
    frame();
    // 640 is half of the 1280 width, which gives zero tilt. The height of 100 is off centre and
    // must not matter.
    input.feedMouseMove({640.0f, 100.0f});  // back to the middle
    frame();
    EXPECT_EQ(input.acceleration().x, 0.0f);
}

TEST_F(TiltInputTest, TheCalibrationKeyMakesThePresentMouseNeutral) {
    tilt.setMouseSteering(true);
    // 260 pixels right of the middle, about 0.41 of the half width. Only a loose lower bound is
    // checked, so the exact steering curve stays free.
    input.feedMouseMove({900.0f, 360.0f});
    frame();
    EXPECT_GT(input.acceleration().x, 0.05f);
    // Empties the recent log so that the message found below can only come from this key press.
    Log::clearRecent();
    input.feedKey(TiltInput::keyCalibrate(), true);
    frame();
    EXPECT_TRUE(Log::contains("INPUT: tilt calibrated"));
    EXPECT_EQ(input.acceleration().x, 0.0f);
}

TEST_F(TiltInputTest, AFedSensorSteersLikeAnSdlOneAndYieldsToTheKeys) {
    // A browser's device motion at screen angle 0: upright, right edge lowered by 0.3 rad.
    const float s = std::sin(0.3f), c = std::cos(0.3f);
    // At rest an accelerometer reports the push against gravity, so the reading points up and
    // gravity is its negative: (sin 0.3, -cos 0.3), about (0.296, -0.955) once divided by kG.
    const float reading[3] = {-kG * s, kG * c, 0.0f};
    EXPECT_FALSE(tilt.hasSensor());
    tilt.feedSensor(reading, TiltInput::orientationFromAngle(0));
    EXPECT_TRUE(tilt.hasSensor());
    frame();
    EXPECT_NEAR(input.acceleration().x, s, 1e-5) << "the right edge down steers right, as the D key does";
    input.feedKey(TiltInput::keyLeft(), true);
    frame();
    EXPECT_LT(input.acceleration().x, 0.0f) << "a held tilt key wins over the sensor";
    input.feedKey(TiltInput::keyLeft(), false);
    // The reading was fed only once, so it must outlast both the key press and these 60 frames,
    // which give the key's tilt time to return to zero.
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_NEAR(input.acceleration().x, s, 1e-5) << "the sensor again once the key is let go";
    input.feedKey(TiltInput::keyCalibrate(), true);
    frame();
    EXPECT_NEAR(input.acceleration().x, 0.0f, 1e-5) << "calibrating makes the fed pose neutral";
}

TEST(TiltMapping, BrowserScreenAnglesAreDisplayOrientations) {
    const struct {
        int degrees;
        int orientation;
    } cases[] = {
        {0, SDL_ORIENTATION_PORTRAIT},           {90, SDL_ORIENTATION_LANDSCAPE},     {180, SDL_ORIENTATION_PORTRAIT_FLIPPED},
        {270, SDL_ORIENTATION_LANDSCAPE_FLIPPED}, {-90, SDL_ORIENTATION_LANDSCAPE_FLIPPED}, {450, SDL_ORIENTATION_LANDSCAPE},
        {45, SDL_ORIENTATION_PORTRAIT},
    };
    // Angles wrap by full turns: -90 equals 270, and 450 - 360 = 90 is landscape. An angle between
    // the quarter turns, such as 45, falls back to portrait.
    for (const auto& k : cases) EXPECT_EQ(TiltInput::orientationFromAngle(k.degrees), k.orientation) << k.degrees;
    // A phone held in landscape with its natural right edge up (angle 90), right side of the picture lowered.
    const float s = std::sin(0.3f), c = std::cos(0.3f);
    // Gravity in device axes is (-cos 0.3, -sin 0.3, 0). Screen right is the device's -y here, so
    // the screen x becomes +sin 0.3, about 0.296.
    const float reading[3] = {kG * c, kG * s, 0.0f};
    EXPECT_NEAR(TiltInput::gravityFromSensor(reading, TiltInput::orientationFromAngle(90)).x, s, 1e-5);
}

TEST(TiltMapping, AccelerometerReadingsTurnWithTheScreen) {
    struct Case {
        const char* what;
        float reading[3];
        int orientation;
        // Expected direction in screen axes: x to the right, y up, z out of the screen, which is
        // why a phone lying face up gives -z.
        glm::vec3 gravity;
    };
    const float s = std::sin(0.3f), c = std::cos(0.3f);
    const Case cases[] = {
        {"lying face up", {0.0f, 0.0f, kG}, SDL_ORIENTATION_LANDSCAPE, {0.0f, 0.0f, -1.0f}},
        {"portrait upright", {0.0f, kG, 0.0f}, SDL_ORIENTATION_PORTRAIT, {0.0f, -1.0f, 0.0f}},
        {"landscape upright", {kG, 0.0f, 0.0f}, SDL_ORIENTATION_LANDSCAPE, {0.0f, -1.0f, 0.0f}},
        {"flipped landscape upright", {-kG, 0.0f, 0.0f}, SDL_ORIENTATION_LANDSCAPE_FLIPPED, {0.0f, -1.0f, 0.0f}},
        // Landscape, right edge lowered by 0.3 rad: the device's -y axis (screen right) points partly down.
        {"landscape tilted right", {kG * c, kG * s, 0.0f}, SDL_ORIENTATION_LANDSCAPE, {s, -c, 0.0f}},
        {"portrait tilted right", {-kG * s, kG * c, 0.0f}, SDL_ORIENTATION_PORTRAIT, {s, -c, 0.0f}},
        {"upside-down portrait tilted right", {kG * s, -kG * c, 0.0f}, SDL_ORIENTATION_PORTRAIT_FLIPPED, {s, -c, 0.0f}},
        {"no reading", {0.0f, 0.0f, 0.0f}, SDL_ORIENTATION_LANDSCAPE, {0.0f, -1.0f, 0.0f}},
        {"broken reading", {NAN, 0.0f, 0.0f}, SDL_ORIENTATION_LANDSCAPE, {0.0f, -1.0f, 0.0f}},
    };
    // The zero and NAN rows have no direction to normalize and must come out as straight down. A
    // NaN that slipped through would fail these comparisons.
    for (const Case& k : cases) {
        glm::vec3 g = TiltInput::gravityFromSensor(k.reading, k.orientation);
        EXPECT_NEAR(g.x, k.gravity.x, 1e-5) << k.what;
        EXPECT_NEAR(g.y, k.gravity.y, 1e-5) << k.what;
        EXPECT_NEAR(g.z, k.gravity.z, 1e-5) << k.what;
    }
}

TEST(TiltMapping, CalibrationMakesTheNeutralPoseStraight) {
    // A player who holds the phone tilted 0.2 rad to the right, half reclined.
    glm::vec3 neutral = glm::normalize(glm::vec3(std::sin(0.2f), -0.7f, -0.7f));
    // The neutral pose has x of about 0.197 after normalizing, and the rotation must take that to
    // zero. The length check shows that it only turns the vector.
    glm::quat q = TiltInput::calibrationFor(neutral);
    glm::vec3 straight = q * neutral;
    EXPECT_NEAR(straight.x, 0.0f, 1e-5);
    EXPECT_NEAR(glm::length(straight), 1.0f, 1e-5);
    glm::vec3 moreRight = glm::normalize(glm::vec3(std::sin(0.5f), -0.7f, -0.7f));
    EXPECT_GT((q * moreRight).x, 0.1f);
    // Leans left by only about 0.1 before calibration. Measured from a neutral pose that leans
    // right, it must count as clearly more than that.
    glm::vec3 backLeft = glm::normalize(glm::vec3(-std::sin(0.1f), -0.7f, -0.7f));
    EXPECT_LT((q * backLeft).x, -0.1f);
    // On its side there is no upright part to calibrate against: nothing changes.
    glm::quat none = TiltInput::calibrationFor({1.0f, 0.0f, 0.05f});
    // In a unit quaternion w = 1 leaves nothing for x, y and z, so this one value proves the
    // rotation is the identity.
    EXPECT_FLOAT_EQ(none.w, 1.0f);
}

TEST(TiltMapping, VectorFromTiltIsUnitAndClamped) {
    for (float x : {-2.0f, -0.55f, 0.0f, 0.3f, 1.0f, 5.0f}) {
        glm::vec3 v = TiltInput::vectorFromTilt(x);
        EXPECT_NEAR(glm::length(v), 1.0f, 1e-6) << x;
        // Inputs past the ends are clamped first: 5 becomes 1, which uses up the whole unit
        // length. For 0.3 the other axes share sqrt(1 - 0.09), about 0.954.
        EXPECT_FLOAT_EQ(v.x, std::clamp(x, -1.0f, 1.0f)) << x;
    }
}
