#pragma once
// Tilt for machines without an accelerometer: the sideways tilt x made from
// the keyboard, the mouse and a gamepad stick. The truck steers only while
// 0.05 <= |x| < 0.6 and drives straight outside that band, so every control
// maps into it: full deflection gives kMaxTilt, and the analogue controls
// start at kSteerStart as soon as they leave their own dead zone.
//
//   keys      A tilts left, D right; the tilt ramps up while held and back when released
//   mouse     while steering by mouse: the pointer's distance from the middle of the window
//   stick     the horizontal axis of a gamepad's left stick (and its D-pad, like the keys)
//
// The controls add up and the sum is clamped. calibrate() takes the mouse and
// stick positions of that moment as their new middle (a stick that drifts, a
// player who holds the mouse off-centre).

namespace gr {

struct TiltControls {
    bool left = false;         // A, or the D-pad's left
    bool right = false;        // D, or the D-pad's right
    bool mouseSteer = false;   // the mouse steers in this frame
    float mouseX = 0.5f;       // pointer across the window, 0 left edge .. 1 right edge
    float stick = 0.0f;        // stick axis, -1 .. 1
};

class TiltEmulator {
public:
    static constexpr float kMaxTilt = 0.55f;           // below 0.6, where the truck stops steering
    static constexpr float kSteerStart = 0.06f;        // above 0.05, under which the truck ignores the tilt
    static constexpr float kKeyRampPerSecond = 2.5f;   // a held key reaches full tilt in 0.22 s
    static constexpr float kKeyReturnPerSecond = 4.0f; // and lets go faster, so steering stays crisp
    static constexpr float kStickDeadZone = 0.15f;     // worn sticks rest up to this far off centre
    static constexpr float kMouseDeadZone = 0.03f;     // of the window's half width, around the middle
    static constexpr float kMouseFullReach = 0.8f;     // of the half width: full tilt before the window edge

    // The tilt of this frame; dt in unscaled seconds.
    float step(const TiltControls& controls, float dt);
    // The present stick position, and the mouse's while it steers, become the middle.
    void calibrate(const TiltControls& controls);
    void resetCalibration();

    float keyTilt() const { return keyTilt_; }
    float mouseCentre() const { return mouseCentre_; }
    float stickCentre() const { return stickCentre_; }

    // One axis in [-1, 1] (0 is the middle) to a tilt: 0 inside the dead zone,
    // then kSteerStart .. kMaxTilt linearly up to full reach.
    static float axisToTilt(float axis, float deadZone, float fullReach = 1.0f);

private:
    float keyTilt_ = 0.0f;
    float mouseCentre_ = 0.5f;
    float stickCentre_ = 0.0f;
};

}  // namespace gr
