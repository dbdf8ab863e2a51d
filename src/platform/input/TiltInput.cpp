/*
 * Each update gathers keys, pointer and gamepads into TiltControls, runs them through the emulator
 * and writes at most one acceleration to Input. An emulated tilt other than zero shuts the sensor
 * out; at zero the reading is turned to screen axes, normalised and rotated by calibration_.
 * Gamepads that come and go are handled inside update, prompted by a flag that the SDL event watch
 * sets.
 */
#include "platform/input/TiltInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/Log.h"
#include "platform/window/Screen.h"

namespace gr {

namespace {

TiltInput* g_current = nullptr;

constexpr float kMinUprightPart = 0.2f;  // a neutral pose needs this much gravity off the sideways axis
constexpr float kSensorEpsilon = 1e-5f;  // smaller changes of the reading are not worth a write

}  // namespace

TiltInput::TiltInput(bool useDevices) : useDevices_(useDevices) {
    if (useDevices_) openDevices();
    g_current = this;
}

TiltInput::~TiltInput() {
    if (useDevices_) closeDevices();
    // A newer instance may have replaced this one as current and must not be cleared.
    if (g_current == this) g_current = nullptr;
}

TiltInput* TiltInput::current() { return g_current; }

KeyCode TiltInput::keyLeft() { return SDLK_a; }
KeyCode TiltInput::keyRight() { return SDLK_d; }
KeyCode TiltInput::keyCalibrate() { return SDLK_c; }
KeyCode TiltInput::keyMouseSteer() { return SDLK_m; }

// Devices

void TiltInput::openDevices() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::info(std::string("INPUT: no gamepad support (") + SDL_GetError() + ")");
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        for (int i = 0; i < SDL_NumSensors() && !sensor_; ++i) {
            if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
            sensor_ = SDL_SensorOpen(i);
            if (sensor_) Log::info(std::string("INPUT: accelerometer: ") + (SDL_SensorGetName(sensor_) ? SDL_SensorGetName(sensor_) : "?"));
        }
    }
    if (!sensor_) Log::info("INPUT: no accelerometer; tilt comes from the keys (A, D), the mouse and a gamepad");
    // SDL may run the watch on whatever thread adds the event, hence the atomic flag; setting it
    // below makes the first update open pads already plugged in.
    SDL_AddEventWatch(&TiltInput::hotplugWatch, this);
    rescan_ = true;
}

void TiltInput::closeDevices() {
    // The watch goes first, since it holds a pointer to this object.
    SDL_DelEventWatch(&TiltInput::hotplugWatch, this);
    for (auto& pad : pads_)
        if (pad) {
            SDL_GameControllerClose(pad);
            pad = nullptr;
        }
    if (sensor_) SDL_SensorClose(sensor_);
    sensor_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

int TiltInput::hotplugWatch(void* self, SDL_Event* e) {
    if (e->type == SDL_CONTROLLERDEVICEADDED || e->type == SDL_CONTROLLERDEVICEREMOVED || e->type == SDL_JOYDEVICEADDED ||
        e->type == SDL_JOYDEVICEREMOVED)
        static_cast<TiltInput*>(self)->rescan_ = true;
    return 1;
}

void TiltInput::rescanGamepads() {
    // Dropped pads free their slots before the search for new ones, so a reconnected pad can reuse
    // one.
    for (std::size_t i = 0; i < pads_.size(); ++i) {
        if (!pads_[i] || SDL_GameControllerGetAttached(pads_[i])) continue;
        Log::info("INPUT: gamepad disconnected");
        SDL_GameControllerClose(pads_[i]);
        pads_[i] = nullptr;
        backHeld_[i] = false;
    }
    for (int j = 0; j < SDL_NumJoysticks(); ++j) {
        if (!SDL_IsGameController(j)) continue;
        // Device indices shift as pads come and go; the instance id tells whether this one is
        // already open.
        SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(j);
        bool open = std::any_of(pads_.begin(), pads_.end(), [&](_SDL_GameController* p) {
            return p && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id;
        });
        if (open) continue;
        auto slot = std::find(pads_.begin(), pads_.end(), nullptr);
        if (slot == pads_.end()) break;
        *slot = SDL_GameControllerOpen(j);
        if (*slot) {
            const char* name = SDL_GameControllerName(*slot);
            Log::info(std::string("INPUT: gamepad connected: ") + (name ? name : "unnamed"));
        }
    }
}

int TiltInput::gamepadCount() const {
    return static_cast<int>(std::count_if(pads_.begin(), pads_.end(), [](const _SDL_GameController* p) { return p != nullptr; }));
}

float TiltInput::readStick(bool& dpadLeft, bool& dpadRight, bool& backPressed) {
    float best = 0.0f;
    for (std::size_t i = 0; i < pads_.size(); ++i) {
        _SDL_GameController* p = pads_[i];
        if (!p) continue;
        float axis = static_cast<float>(SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_LEFTX)) / 32767.0f;
        // The stick pushed furthest either way wins, rather than the sum: 0.3 and -0.7 give -0.7.
        if (std::abs(axis) > std::abs(best)) best = axis;
        dpadLeft = dpadLeft || SDL_GameControllerGetButton(p, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        dpadRight = dpadRight || SDL_GameControllerGetButton(p, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        bool back = SDL_GameControllerGetButton(p, SDL_CONTROLLER_BUTTON_BACK) != 0;
        backPressed = backPressed || (back && !backHeld_[i]);
        backHeld_[i] = back;
    }
    // The axis reaches -32768, which over 32767 falls just below -1.
    return std::clamp(best, -1.0f, 1.0f);
}

// Mapping

glm::vec3 TiltInput::gravityFromSensor(const float r[3], int orientation) {
    glm::vec3 g(-r[0], -r[1], -r[2]);  // the sensor reads the push that holds the device up
    glm::vec3 s = g;
    switch (orientation) {
        // Standing with the right edge up, the sensor reads (9.8, 0, 0), so g is (-9.8, 0, 0) and
        // s becomes (0, -9.8, 0): straight down the screen.
        case SDL_ORIENTATION_LANDSCAPE: s = {-g.y, g.x, g.z}; break;          // portrait's right edge at the top
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED: s = {g.y, -g.x, g.z}; break;  // portrait's left edge at the top
        case SDL_ORIENTATION_PORTRAIT_FLIPPED: s = {-g.x, -g.y, g.z}; break;
        default: break;                                                       // portrait, or not known
    }
    float len = glm::length(s);
    // Written as a negation so that a NaN length also falls back to level.
    if (!(len > 1e-6f) || !std::isfinite(len)) return {0.0f, -1.0f, 0.0f};
    return s / len;
}

glm::quat TiltInput::calibrationFor(const glm::vec3& n) {
    // Dropping x removes the sideways part and keeps the lean forward or back: n = (0.6, -0.8, 0)
    // is rotated onto (0, -1, 0).
    glm::vec3 upright(0.0f, n.y, n.z);
    float len = glm::length(upright);
    // With the device nearly on its side the y/z part is too short to give a steady direction:
    // (0.99, -0.14, 0) leaves 0.14 and gets no correction.
    if (!(len >= kMinUprightPart) || !std::isfinite(len)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::rotation(glm::normalize(n), upright / len);
}

int TiltInput::orientationFromAngle(int degrees) {
    // % keeps the sign in C++, so the second step is needed: -90 becomes 270.
    switch (((degrees % 360) + 360) % 360) {
        case 90: return SDL_ORIENTATION_LANDSCAPE;
        case 180: return SDL_ORIENTATION_PORTRAIT_FLIPPED;
        case 270: return SDL_ORIENTATION_LANDSCAPE_FLIPPED;
        default: return SDL_ORIENTATION_PORTRAIT;
    }
}

glm::vec3 TiltInput::vectorFromTilt(float x) {
    x = std::clamp(x, -1.0f, 1.0f);
    // y brings the length to 1: x = 0.55 gives a y of about -0.835.
    return {x, -std::sqrt(std::max(0.0f, 1.0f - x * x)), 0.0f};
}

// Frame

TiltControls TiltInput::readControls(Input& input, bool& calibrateRequested) {
    TiltControls c;
    bool dpadLeft = false, dpadRight = false, back = false;
    if (useDevices_) {
        // Reading and clearing in one step keeps a hotplug that arrives during the rescan for the
        // next frame.
        if (rescan_.exchange(false)) rescanGamepads();
        c.stick = readStick(dpadLeft, dpadRight, back);
    }
    c.left = input.key(keyLeft()) || dpadLeft;
    c.right = input.key(keyRight()) || dpadRight;
    if (input.keyDown(keyMouseSteer())) {
        mouseSteerOn_ = !mouseSteerOn_;
        Log::info(mouseSteerOn_ ? "INPUT: mouse steering on" : "INPUT: mouse steering off");
    }
    bool shift = input.key(SDLK_LSHIFT) || input.key(SDLK_RSHIFT);
    c.mouseSteer = (mouseSteerOn_ || shift) && input.mousePresent() && Screen::width() > 0;
    c.mouseX = Screen::width() > 0 ? input.mousePosition().x / static_cast<float>(Screen::width()) : 0.5f;
    calibrateRequested = input.keyDown(keyCalibrate()) || back;
    return c;
}

void TiltInput::update(Input& input, float unscaledDt) {
    bool calibrateRequested = false;
    // Stored before calibrate(), which reads it; calibrate() in turn runs before step(), so the
    // new middle already counts this frame.
    lastControls_ = readControls(input, calibrateRequested);
    if (calibrateRequested) calibrate();

    float x = emulator_.step(lastControls_, unscaledDt);
    // A tilt held steady is written once, which leaves a later script value alone; the key tilt
    // lands exactly on its target, so comparing floats with != settles.
    if (x != lastEmulated_) {
        input.setAcceleration(vectorFromTilt(x));
        lastEmulated_ = x;
        // Back at rest, the sensor's reading counts again even if it has not moved meanwhile.
        if (x == 0.0f) lastSensor_ = glm::vec3(std::numeric_limits<float>::infinity());
        return;
    }
    float r[3] = {0.0f, 0.0f, 0.0f};
    int orientation = 0;
    // A steady nonzero tilt ends here, so the sensor cannot overwrite it.
    if (x != 0.0f || !readSensor(r, orientation)) return;
    glm::vec3 g = calibration_ * gravityFromSensor(r, orientation);
    // Compared after calibration, so a new neutral pose is written even if the device lies still.
    if (glm::length(g - lastSensor_) < kSensorEpsilon) return;
    lastSensor_ = g;
    input.setAcceleration(g);
}

void TiltInput::feedSensor(const float reading[3], int orientation) {
    if (!fedSensor_) Log::info("INPUT: accelerometer: the device's motion sensor");
    fed_ = {reading[0], reading[1], reading[2]};
    fedOrientation_ = orientation;
    fedSensor_ = true;
}

bool TiltInput::readSensor(float r[3], int& orientation) {
    // An SDL sensor takes precedence over fed readings, even when reading it fails.
    if (sensor_) {
        orientation = static_cast<int>(SDL_GetDisplayOrientation(0));
        return SDL_SensorGetData(sensor_, r, 3) == 0;
    }
    if (!fedSensor_) return false;
    for (int i = 0; i < 3; ++i) r[i] = fed_[static_cast<std::size_t>(i)];
    orientation = fedOrientation_;
    return true;
}

void TiltInput::calibrate() {
    emulator_.calibrate(lastControls_);
    float r[3] = {0.0f, 0.0f, 0.0f};
    int orientation = 0;
    // Works from the uncorrected gravity, so repeated calibrations replace each other instead of
    // adding up; without a reading the old rotation stays.
    if (readSensor(r, orientation)) calibration_ = calibrationFor(gravityFromSensor(r, orientation));
    Log::info("INPUT: tilt calibrated: the present position is neutral");
}

}  // namespace gr
