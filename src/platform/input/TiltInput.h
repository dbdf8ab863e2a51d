#pragma once
// The device acceleration (tilt) vector of every frame, fed into
// Input::setAcceleration right after the frame's input is taken in.
//
// Sources, first that applies:
//   1. the emulated tilt (TiltEmulator) while any of its controls is moved:
//      A/D keys, the mouse while Shift is held or mouse steering is switched on
//      with M, a gamepad's left stick or D-pad;
//   2. a real accelerometer, where SDL offers one (phones, tablets) or the
//      backend hands its readings in (a browser's device motion), turned to
//      the screen's orientation and normalised.
// The vector is written only when its reading changes, so a script's "tilt"
// command holds until the player moves a tilt control.
// C (or a gamepad's Back button) calibrates: the present position becomes the
// neutral one, for the accelerometer and the mouse and stick alike.
//
// The headless backend makes one without devices: the keys still steer, so a
// script's "key down D" drives the same way a player's would.

#include <array>
#include <atomic>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/input/Input.h"
#include "platform/input/TiltEmulator.h"

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Sensor;

namespace gr {

class TiltInput {
public:
    static constexpr int kMaxGamepads = 4;        // sticks read at once; more are ignored
    static constexpr float kStandardGravity = 9.80665f;

    explicit TiltInput(bool useDevices);
    TiltInput(const TiltInput&) = delete;
    TiltInput& operator=(const TiltInput&) = delete;
    ~TiltInput();

    // The live one (the backend's); nullptr when none exists.
    static TiltInput* current();

    // Reads the controls and devices; call once per frame after Input::beginFrame.
    void update(Input& input, float unscaledDt);
    // The present position becomes neutral (the C key does this too).
    void calibrate();

    bool hasSensor() const { return sensor_ != nullptr || fedSensor_; }
    // A reading of an accelerometer that SDL does not open (a browser's device
    // motion), in an SDL sensor's units and axes, with the SDL_DisplayOrientation
    // of the screen at the time; from the first one on it stands for the sensor.
    void feedSensor(const float reading[3], int orientation);
    int gamepadCount() const;
    bool mouseSteering() const { return mouseSteerOn_; }
    void setMouseSteering(bool on) { mouseSteerOn_ = on; }
    const TiltEmulator& emulator() const { return emulator_; }

    // Keys of the emulated tilt.
    static KeyCode keyLeft();
    static KeyCode keyRight();
    static KeyCode keyCalibrate();
    static KeyCode keyMouseSteer();

    // An accelerometer reading (m/s^2, device axes: x right, y up, z out of the
    // screen, at rest it reads +g upward) to the gravity direction in screen
    // axes for an SDL_DisplayOrientation: unit length; x > 0 when the device's
    // right edge is lowered. (0, 0, -1) for a device lying face up.
    static glm::vec3 gravityFromSensor(const float reading[3], int orientation);
    // The rotation that takes a neutral gravity direction to one without sideways
    // tilt; identity when the neutral has no usable direction.
    static glm::quat calibrationFor(const glm::vec3& neutralGravity);
    // A browser's screen.orientation.angle (degrees the picture is turned from
    // the device's natural pose, counter-clockwise as the device turns) to an
    // SDL_DisplayOrientation: 90 is landscape with the natural right edge at the
    // top, 270 the other landscape, 180 upside down; anything else reads as
    // natural. A browser's device axes are the natural pose's, whichever way
    // the device is made to stand.
    static int orientationFromAngle(int degrees);
    // An emulated tilt x to a unit gravity vector.
    static glm::vec3 vectorFromTilt(float x);

private:
    void openDevices();
    void closeDevices();
    void rescanGamepads();
    float readStick(bool& dpadLeft, bool& dpadRight, bool& backPressed);
    TiltControls readControls(Input& input, bool& calibrateRequested);
    static int hotplugWatch(void* self, SDL_Event* event);
    bool readSensor(float reading[3], int& orientation);

    bool useDevices_;
    TiltEmulator emulator_;
    std::array<_SDL_GameController*, kMaxGamepads> pads_{};
    std::array<bool, kMaxGamepads> backHeld_{};
    _SDL_Sensor* sensor_ = nullptr;
    std::atomic<bool> rescan_{true};
    glm::quat calibration_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 lastSensor_{0.0f};
    std::array<float, 3> fed_{};  // the last fed reading and its orientation
    int fedOrientation_ = 0;
    bool fedSensor_ = false;
    float lastEmulated_ = 0.0f;
    bool emulating_ = false;
    bool mouseSteerOn_ = false;
    TiltControls lastControls_;
};

}  // namespace gr
