#pragma once
// Two small interpolation helpers outside the Ease table.

#include "animation/AnimationCurve.h"

namespace gr {

class Interpolations {
public:
    // Quartic ease-out from start over distance; past the duration it holds at start + distance.
    static float EaseOutQuart(float start, float distance, float elapsedTime, float duration);
    // A two-key curve that leaves valueStart at the slope of a straight line
    // over half the time and settles flat on valueEnd.
    static AnimationCurve EaseOutCurve(float timeStart, float valueStart, float timeEnd, float valueEnd);
};

}  // namespace gr
