/*
 * Evaluates a quartic ease-out directly and builds a two-key ease-out curve.
 */
#include "animation/Interpolations.h"

namespace gr {

float Interpolations::EaseOutQuart(float start, float distance, float elapsedTime, float duration) {
    // u runs from -1 to 0; halfway it is -0.5, its fourth power 0.0625, giving start + 0.9375 *
    // distance.
    float u = elapsedTime > duration ? 0.0f : elapsedTime / duration - 1.0f;
    return start - (u * u * u * u - 1.0f) * distance;
}

AnimationCurve Interpolations::EaseOutCurve(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    float slope = (valueEnd - valueStart) / ((timeEnd - timeStart) * 0.5f);
    return AnimationCurve({CurveKey{timeStart, valueStart, 0.0f, slope}, CurveKey{timeEnd, valueEnd, 0.0f, 0.0f}});
}

}  // namespace gr
