/*
 * Maps the elapsed fraction of a tween to the fraction of the way covered. evaluateEase settles
 * everything at or beyond the ends itself, so curve works only on t strictly between 0 and 1, and
 * several of its formulas depend on that. The bounce types share one helper and the back types one
 * overshoot constant. punchCurve stands apart because it returns to 0 instead of arriving at 1;
 * the punch ease adds it to a linear path. Nothing here keeps state, so a result depends on the
 * arguments alone.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace gr {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBackOvershoot = 1.70158f;   // the classic 10% overshoot of the back curves
constexpr float kPunchPeriod = 0.3f;         // one ring of the punch, as a fraction of the tween

// Four parabolas of equal steepness, each shifted so that it reaches 1 where the next one begins.
// For t = 0.5 the second applies: t becomes about -0.045 and the result is 0.0156 + 0.75 = 0.7656.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float curve(EaseType type, float t) {
    switch (type) {
        case EaseType::easeInQuad: return t * t;
        case EaseType::easeOutQuad: return t * (2.0f - t);
        // The in-out types join two mirrored halves at 0.5: here t = 0.25 gives 0.125 and t = 0.75
        // gives 0.875.
        case EaseType::easeInOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case EaseType::easeInCubic: return t * t * t;
        case EaseType::easeOutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
        case EaseType::easeInOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(2.0f - 2.0f * t, 3.0f) / 2.0f;
        case EaseType::easeInQuart: return std::pow(t, 4.0f);
        case EaseType::easeOutQuart: return 1.0f - std::pow(1.0f - t, 4.0f);
        case EaseType::easeInOutQuart: return t < 0.5f ? 8.0f * std::pow(t, 4.0f) : 1.0f - std::pow(2.0f - 2.0f * t, 4.0f) / 2.0f;
        case EaseType::easeInQuint: return std::pow(t, 5.0f);
        case EaseType::easeOutQuint: return 1.0f - std::pow(1.0f - t, 5.0f);
        case EaseType::easeInOutQuint: return t < 0.5f ? 16.0f * std::pow(t, 5.0f) : 1.0f - std::pow(2.0f - 2.0f * t, 5.0f) / 2.0f;
        case EaseType::easeInSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case EaseType::easeOutSine: return std::sin(t * kPi / 2.0f);
        case EaseType::easeInOutSine: return (1.0f - std::cos(kPi * t)) / 2.0f;
        // Near t = 0 this tends to 2^-10, about 0.001, not 0; evaluateEase supplies the exact
        // start.
        case EaseType::easeInExpo: return std::pow(2.0f, 10.0f * (t - 1.0f));
        case EaseType::easeOutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case EaseType::easeInOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        // The max keeps a rounding error from handing sqrt a negative number, which would give
        // NaN.
        case EaseType::easeInCirc: return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
        case EaseType::easeOutCirc: return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
        case EaseType::easeInOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t))) / 2.0f
                            : (std::sqrt(std::max(0.0f, 1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t))) + 1.0f) / 2.0f;
        case EaseType::linear: return t;
        // The power 2.2 needs 1 - t to be non-negative, or pow returns NaN. Both the swing and the
        // extra factor fade out as t nears 1.
        case EaseType::spring:
            // Rushes past the target, swings back and settles.
            return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) * (1.0f + 1.2f * (1.0f - t));
        // The same bounce turned round in time and value: t = 0.5 gives 1 - 0.7656 = 0.2344.
        case EaseType::easeInBounce: return 1.0f - outBounce(1.0f - t);
        case EaseType::easeOutBounce: return outBounce(t);
        case EaseType::easeInOutBounce: return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + outBounce(2.0f * t - 1.0f)) / 2.0f;
        // Dips below 0 before moving forward: at t = 0.42 the result is about -0.1.
        case EaseType::easeInBack: {
            constexpr float s = kBackOvershoot;
            return t * t * ((s + 1.0f) * t - s);
        }
        case EaseType::easeOutBack: {
            constexpr float s = kBackOvershoot;
            float u = t - 1.0f;
            return 1.0f + u * u * ((s + 1.0f) * u + s);
        }
        // The overshoot is enlarged because each half is scaled down by 2. Both halves give 0.5 at
        // t = 0.5.
        case EaseType::easeInOutBack: {
            constexpr float s = kBackOvershoot * 1.525f;
            float u = 2.0f * t;
            if (u < 1.0f) return u * u * ((s + 1.0f) * u - s) / 2.0f;
            u -= 2.0f;
            return (u * u * ((s + 1.0f) * u + s) + 2.0f) / 2.0f;
        }
        // One swing takes 0.3 of the tween, and the power of two makes the swings grow towards the
        // end.
        case EaseType::easeInElastic: {
            constexpr float c = 2.0f * kPi / 3.0f;
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c);
        }
        case EaseType::easeOutElastic: {
            constexpr float c = 2.0f * kPi / 3.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * c) + 1.0f;
        }
        case EaseType::easeInOutElastic: {
            constexpr float c = 2.0f * kPi / 4.5f;
            float s = std::sin((20.0f * t - 11.125f) * c);
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f : std::pow(2.0f, -20.0f * t + 10.0f) * s / 2.0f + 1.0f;
        }
        case EaseType::punch:
            // A move that kicks past its path and rings down onto the target.
            return t + punchCurve(t);
    }
    // Reached only by a number outside the enum, since each enumerator returns above.
    return t;
}

}  // namespace

float evaluateEase(EaseType type, float t) {
    // The ends are fixed here because some curves only come close: easeOutExpo would stop at about
    // 0.999.
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    if (t >= 1.0f) return 1.0f;
    return curve(type, t);
}

// At t = 0.075, a quarter ring, the value is 2^-0.75, about 0.59; at 0.225 it is about -0.21. The
// formula would still leave about 0.0008 at t = 1, so the guard returns a true 0 there.
float punchCurve(float t) {
    if (!(t > 0.0f) || t >= 1.0f) return 0.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin(t * 2.0f * kPi / kPunchPeriod);
}

}  // namespace gr
