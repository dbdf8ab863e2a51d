#pragma once
// The engine's clocks for the current frame.

#include <cstdint>

namespace gr {

struct Time {
    static constexpr float kFixedStep = 0.02f;         // physics step, seconds of scaled time
    static constexpr int kMaxPhysicsStepsPerFrame = 4;  // a slow frame catches up at most this much
    static constexpr float kMaxFrameTime = 0.1f;        // longer frames (a breakpoint, a hitch) are clamped

    float deltaTime = 0.0f;          // scaled seconds of this frame (the fixed step inside physics steps)
    float unscaledDeltaTime = 0.0f;  // wall seconds of this frame
    float smoothDeltaTime = 0.0f;    // scaled, smoothed over recent frames
    double time = 0.0;               // game clock: scaled seconds since start
    double unscaledTime = 0.0;       // unscaled seconds since start
    double fixedTime = 0.0;          // game clock at the last physics step
    float timeScale = 1.0f;
    float fixedDeltaTime = kFixedStep;
    std::uint64_t frameCount = 0;
    bool inPhysicsStep = false;
};

}  // namespace gr
