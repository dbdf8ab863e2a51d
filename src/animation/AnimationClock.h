#pragma once
// The two clocks keyframes and tweens run on: rate keyframes advance by the
// frame time, eased ones read the game clock (both scaled time).

#include "platform/core/Engine.h"

namespace gr {

class AnimationClock {
public:
    static float frameTime() {
        Engine* e = Engine::currentOrNull();
        return e ? e->time().deltaTime : 0.0f;
    }
    // Kept in double: a float clock loses whole frames after a few hours of play.
    static double gameClock() {
        Engine* e = Engine::currentOrNull();
        return e ? e->time().time : 0.0;
    }
};

}  // namespace gr
