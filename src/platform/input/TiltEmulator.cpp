#include "platform/input/TiltEmulator.h"

#include <algorithm>
#include <cmath>

namespace gr {

float TiltEmulator::axisToTilt(float axis, float deadZone, float fullReach) {
    if (!std::isfinite(axis)) return 0.0f;
    float a = std::abs(axis);
    if (a <= deadZone) return 0.0f;
    float t = std::min(1.0f, (a - deadZone) / std::max(1e-6f, fullReach - deadZone));
    return std::copysign(kSteerStart + t * (kMaxTilt - kSteerStart), axis);
}

float TiltEmulator::step(const TiltControls& c, float dt) {
    dt = std::max(0.0f, dt);
    // Keys: ramp toward the held direction; both or neither held returns to the middle.
    float target = (c.right ? kMaxTilt : 0.0f) - (c.left ? kMaxTilt : 0.0f);
    float rate = std::abs(target) > std::abs(keyTilt_) || target * keyTilt_ < 0.0f ? kKeyRampPerSecond : kKeyReturnPerSecond;
    float delta = target - keyTilt_;
    float maxStep = rate * dt;
    keyTilt_ = std::abs(delta) <= maxStep ? target : keyTilt_ + std::copysign(maxStep, delta);

    float x = keyTilt_;
    if (c.mouseSteer) {
        float fromMiddle = (c.mouseX - mouseCentre_) * 2.0f;  // -1 .. 1 across the window from its middle
        x += axisToTilt(fromMiddle, kMouseDeadZone, kMouseFullReach);
    }
    x += axisToTilt(c.stick - stickCentre_, kStickDeadZone);
    return std::clamp(x, -kMaxTilt, kMaxTilt);
}

void TiltEmulator::calibrate(const TiltControls& c) {
    if (c.mouseSteer && std::isfinite(c.mouseX)) mouseCentre_ = std::clamp(c.mouseX, 0.0f, 1.0f);
    // Only a stick resting near the middle is taken as drift; a stick held over is a mistake.
    if (std::isfinite(c.stick) && std::abs(c.stick) < 0.5f) stickCentre_ = c.stick;
}

void TiltEmulator::resetCalibration() {
    mouseCentre_ = 0.5f;
    stickCentre_ = 0.0f;
}

}  // namespace gr
