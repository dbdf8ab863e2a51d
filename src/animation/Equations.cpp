/*
 * Computes the easing curves and picks among them by Ease number. Each curve takes the elapsed
 * time t, the start b, the total change c and the duration d, and returns the eased value, so the
 * target is b + c. ChangeFloat and ChangeVector look the function up in one table and call it; the
 * Out-In curves are put together from their family's Out and In. Time is not clamped here and d is
 * divided by unchecked, so callers deal with a zero duration and with the end of the run
 * themselves.
 */
#include "animation/Equations.h"

#include <array>
#include <cmath>

#include "animation/EaseDelegates.h"

namespace gr {

namespace {

constexpr float kPi = 3.1415927f;
// Sets how far the Back curves swing past their ends; the s + 1 factor beside it makes them still
// arrive at exactly the whole change.
constexpr float kBackS = 1.70158f;          // Back's overshoot
constexpr float kBackS1 = 2.70158f;         // s + 1
constexpr float kBackInOutS = 2.5949094f;   // s * 1.525 in single precision
constexpr float kBackInOutS1 = 3.5949094f;  // that + 1

float pow2(float x) { return std::pow(2.0f, x); }

// Out-In of any family: the Out curve over the first half, the In curve over
// the second, each covering half the change.
template <EaseFloat Out, EaseFloat In>
float outIn(float t, float b, float c, float d) {
    // Each half runs its curve over the full d at double speed. For Quad with b = 0, c = 10, d =
    // 1, t = 0.25 gives Out(0.5) over 5 = 3.75.
    if (t < d / 2.0f) return Out(t * 2.0f, b, c / 2.0f, d);
    // The second half starts from the midpoint b + c / 2: in the same example t = 0.75 gives 5 +
    // 1.25 = 6.25.
    return In(t * 2.0f - d, b + c / 2.0f, c / 2.0f, d);
}

}  // namespace

// Past d the line simply goes on: t = 1.5d gives b + 1.5c.
float Equations::EaseNone(float t, float b, float c, float d) { return c * (t / d) + b; }

// Quad

float Equations::EaseInQuad(float t, float b, float c, float d) {
    float u = t / d;
    // Halfway through the time a quarter of the change is done.
    return c * u * u + b;
}

float Equations::EaseOutQuad(float t, float b, float c, float d) {
    float u = t / d;
    // The mirror of In: halfway through the time, -0.5 x (0.5 - 2) = 0.75 of the change is done.
    return -c * u * (u - 2.0f) + b;
}

float Equations::EaseInOutQuad(float t, float b, float c, float d) {
    // v runs from 0 to 2, so each half of the time spans one unit.
    float v = t / (d / 2.0f);
    if (v < 1.0f) return c / 2.0f * v * v + b;
    float w = v - 1.0f;
    // At v = 1, w is 0 and this gives c / 2, where the first half ends; at v = 2 it gives c.
    return -c / 2.0f * (w * (w - 2.0f) - 1.0f) + b;
}

float Equations::EaseOutInQuad(float t, float b, float c, float d) { return outIn<EaseOutQuad, EaseInQuad>(t, b, c, d); }

// Cubic

float Equations::EaseInCubic(float t, float b, float c, float d) {
    float u = t / d;
    return c * u * u * u + b;
}

float Equations::EaseOutCubic(float t, float b, float c, float d) {
    // w runs from -1 to 0, so the curve flattens towards the end: at half time 1 - 0.125 = 0.875
    // of the change.
    float w = t / d - 1.0f;
    return c * (w * w * w + 1.0f) + b;
}

float Equations::EaseInOutCubic(float t, float b, float c, float d) {
    float v = t / (d / 2.0f);
    if (v < 1.0f) return c / 2.0f * v * v * v + b;
    // Shifted by 2, not by 1 as in Quad, so w runs from -1 to 0 here and the halves meet at c / 2.
    float w = v - 2.0f;
    return c / 2.0f * (w * w * w + 2.0f) + b;
}

float Equations::EaseOutInCubic(float t, float b, float c, float d) { return outIn<EaseOutCubic, EaseInCubic>(t, b, c, d); }

// Quart

float Equations::EaseInQuart(float t, float b, float c, float d) {
    float u = t / d;
    return c * u * u * u * u + b;
}

float Equations::EaseOutQuart(float t, float b, float c, float d) {
    float w = t / d - 1.0f;
    // An even power loses the sign of w, so the curve is negated where Cubic and Quint add: at
    // half time -(0.0625 - 1) = 0.9375.
    return -c * (w * w * w * w - 1.0f) + b;
}

float Equations::EaseInOutQuart(float t, float b, float c, float d) {
    float v = t / (d / 2.0f);
    if (v < 1.0f) return c / 2.0f * v * v * v * v + b;
    float w = v - 2.0f;
    // At w = -1 the bracket is -1, giving c / 2; at w = 0 it is -2, giving c.
    return -c / 2.0f * (w * w * w * w - 2.0f) + b;
}

float Equations::EaseOutInQuart(float t, float b, float c, float d) { return outIn<EaseOutQuart, EaseInQuart>(t, b, c, d); }

// Quint

float Equations::EaseInQuint(float t, float b, float c, float d) {
    float u = t / d;
    return c * u * u * u * u * u + b;
}

float Equations::EaseOutQuint(float t, float b, float c, float d) {
    float w = t / d - 1.0f;
    // The odd power keeps w's sign, so the sum climbs from 0 to 1; at half time it is 0.96875.
    return c * (w * w * w * w * w + 1.0f) + b;
}

float Equations::EaseInOutQuint(float t, float b, float c, float d) {
    float v = t / (d / 2.0f);
    if (v < 1.0f) return c / 2.0f * v * v * v * v * v + b;
    float w = v - 2.0f;
    // The bracket goes from 1 to 2, so this half covers the change from c / 2 to c.
    return c / 2.0f * (w * w * w * w * w + 2.0f) + b;
}

float Equations::EaseOutInQuint(float t, float b, float c, float d) { return outIn<EaseOutQuint, EaseInQuint>(t, b, c, d); }

// Sine

float Equations::EaseInSine(float t, float b, float c, float d) { return -c * std::cos(t / d * (kPi / 2.0f)) + c + b; }

// A quarter of a sine wave: at half time about 0.707 of the change is done.
float Equations::EaseOutSine(float t, float b, float c, float d) { return c * std::sin(t / d * (kPi / 2.0f)) + b; }

// The cosine falls from 1 to -1 over the run, so the bracket goes from 0 to -2 and the result from
// b to b + c.
float Equations::EaseInOutSine(float t, float b, float c, float d) { return -c / 2.0f * (std::cos(kPi * (t / d)) - 1.0f) + b; }

float Equations::EaseOutInSine(float t, float b, float c, float d) { return outIn<EaseOutSine, EaseInSine>(t, b, c, d); }

// Expo: the offsets make In end at 0.999 of the way and Out rise to 1.001 of it.

float Equations::EaseInExpo(float t, float b, float c, float d) {
    // The formula would give a value just off b here, since 2^-10 and 0.001 do not quite cancel.
    if (t == 0.0f) return b;
    return c * pow2(10.0f * (t / d - 1.0f)) + b - c * 0.001f;
}

float Equations::EaseOutExpo(float t, float b, float c, float d) {
    // Makes the end exact; the scaled formula would land slightly beyond it.
    if (t == d) return b + c;
    return 1.001f * c * (1.0f - pow2(-10.0f * (t / d))) + b;
}

float Equations::EaseInOutExpo(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    if (t == d) return b + c;
    float v = t / (d / 2.0f);
    // Ends its half at 0.4995 of the change; the other branch takes over at 0.50025.
    if (v < 1.0f) return c / 2.0f * pow2(10.0f * (v - 1.0f)) + b - c * 0.0005f;
    return 1.0005f * (c / 2.0f) * (2.0f - pow2(-10.0f * (v - 1.0f))) + b;
}

float Equations::EaseOutInExpo(float t, float b, float c, float d) { return outIn<EaseOutExpo, EaseInExpo>(t, b, c, d); }

// Circ: not-a-number outside [0, d], as the square roots say.

float Equations::EaseInCirc(float t, float b, float c, float d) {
    float u = t / d;
    // A quarter circle: at half time 1 - sqrt(0.75), about 0.134 of the change.
    return -c * (std::sqrt(1.0f - u * u) - 1.0f) + b;
}

float Equations::EaseOutCirc(float t, float b, float c, float d) {
    float w = t / d - 1.0f;
    return c * std::sqrt(1.0f - w * w) + b;
}

float Equations::EaseInOutCirc(float t, float b, float c, float d) {
    float v = t / (d / 2.0f);
    if (v < 1.0f) return -c / 2.0f * (std::sqrt(1.0f - v * v) - 1.0f) + b;
    // w runs from -1 to 0, so the root climbs from 0 to 1 and the result from c / 2 to c.
    float w = v - 2.0f;
    return c / 2.0f * (std::sqrt(1.0f - w * w) + 1.0f) + b;
}

float Equations::EaseOutInCirc(float t, float b, float c, float d) { return outIn<EaseOutCirc, EaseInCirc>(t, b, c, d); }

// Elastic: amplitude c, period 0.3d (0.45d for In-Out), a quarter period of phase.

float Equations::EaseInElastic(float t, float b, float c, float d) {
    // The exact ends are returned directly, as the decaying wave still has a small remainder at
    // the start.
    if (t == 0.0f) return b;
    float u = t / d;
    if (u == 1.0f) return b + c;
    float p = d * 0.3f;
    // The shift s puts the sine at -1 when w is 0, so the negated product below reaches c as t
    // nears d.
    float s = p / 4.0f;
    float w = u - 1.0f;
    return -(c * pow2(10.0f * w) * std::sin((w * d - s) * (2.0f * kPi) / p)) + b;
}

float Equations::EaseOutElastic(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    float u = t / d;
    if (u == 1.0f) return b + c;
    float p = d * 0.3f;
    float s = p / 4.0f;
    // The wave starts at -c and cancels the added c, then dies away around the target, crossing it
    // on the way.
    return c * pow2(-10.0f * u) * std::sin((u * d - s) * (2.0f * kPi) / p) + c + b;
}

float Equations::EaseInOutElastic(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    float v = t / (d / 2.0f);
    if (v == 2.0f) return b + c;
    float p = d * 0.45f;
    float s = p / 4.0f;
    // w runs from -1 to 1, so the wave grows up to the middle and fades after it; both branches
    // give c / 2 at w = 0.
    float w = v - 1.0f;
    if (v < 1.0f) return -0.5f * (c * pow2(10.0f * w) * std::sin((w * d - s) * (2.0f * kPi) / p)) + b;
    return c * pow2(-10.0f * w) * std::sin((w * d - s) * (2.0f * kPi) / p) * 0.5f + c + b;
}

float Equations::EaseOutInElastic(float t, float b, float c, float d) { return outIn<EaseOutElastic, EaseInElastic>(t, b, c, d); }

// Back

float Equations::EaseInBack(float t, float b, float c, float d) {
    float u = t / d;
    // The bracket is negative until u is about 0.63, so the value first backs away from the
    // target: at half time about -0.088 of the change.
    return c * u * u * (kBackS1 * u - kBackS) + b;
}

float Equations::EaseOutBack(float t, float b, float c, float d) {
    float w = t / d - 1.0f;
    // In turned round: it passes the target and returns, standing at about 1.088 of the change at
    // half time.
    return c * (w * w * (kBackS1 * w + kBackS) + 1.0f) + b;
}

float Equations::EaseInOutBack(float t, float b, float c, float d) {
    float v = t / (d / 2.0f);
    // The bracket is 1 at v = 1, so this half ends at c / 2 despite its swing below b.
    if (v < 1.0f) return c / 2.0f * (v * v * (kBackInOutS1 * v - kBackInOutS)) + b;
    float w = v - 2.0f;
    return c / 2.0f * (w * w * (kBackInOutS1 * w + kBackInOutS) + 2.0f) + b;
}

float Equations::EaseOutInBack(float t, float b, float c, float d) { return outIn<EaseOutBack, EaseInBack>(t, b, c, d); }

// Bounce: four parabolas whose bounds and offsets are the single-precision
// values of 1/2.75, 2/2.75, 2.5/2.75 and 1.5/2.75, 2.25/2.75, 2.625/2.75.

float Equations::EaseOutBounce(float t, float b, float c, float d) {
    float u = t / d;
    // 7.5625 is 2.75 squared, so the first parabola reaches the whole change just at u = 1 / 2.75.
    if (u < 0.36363637f) return c * (7.5625f * u * u) + b;
    if (u < 0.72727275f) {
        // Each later parabola is centred on its lowest point, here 0.75 of the change, and climbs
        // back to 1 at its bound: 0.75 + 0.25.
        float w = u - 0.54545456f;
        return c * (7.5625f * w * w + 0.75f) + b;
    }
    if (u < 0.90909094f) {
        float w = u - 0.8181818f;
        return c * (7.5625f * w * w + 0.9375f) + b;
    }
    // The last and smallest dip, to 0.984375, ends at 1 when u is 1.
    float w = u - 0.95454544f;
    return c * (7.5625f * w * w + 0.984375f) + b;
}

// Out played backwards in time and taken from the whole change; b is added once, outside, hence
// the 0 passed as start.
float Equations::EaseInBounce(float t, float b, float c, float d) { return c - EaseOutBounce(d - t, 0.0f, c, d) + b; }

float Equations::EaseInOutBounce(float t, float b, float c, float d) {
    // Each half runs a full bounce at double speed and halves it; both give c / 2 at the middle.
    if (t < d / 2.0f) return EaseInBounce(t * 2.0f, 0.0f, c, d) * 0.5f + b;
    return EaseOutBounce(t * 2.0f - d, 0.0f, c, d) * 0.5f + c * 0.5f + b;
}

float Equations::EaseOutInBounce(float t, float b, float c, float d) { return outIn<EaseOutBounce, EaseInBounce>(t, b, c, d); }

// Dispatch

namespace {

// Indexed by Ease value.
constexpr std::array<EaseFloat, kEaseCount> kCurves = {
    &Equations::EaseNone,
    &Equations::EaseInQuad, &Equations::EaseOutQuad, &Equations::EaseInOutQuad, &Equations::EaseOutInQuad,
    &Equations::EaseInCubic, &Equations::EaseOutCubic, &Equations::EaseInOutCubic, &Equations::EaseOutInCubic,
    &Equations::EaseInQuart, &Equations::EaseOutQuart, &Equations::EaseInOutQuart, &Equations::EaseOutInQuart,
    &Equations::EaseInQuint, &Equations::EaseOutQuint, &Equations::EaseInOutQuint, &Equations::EaseOutInQuint,
    &Equations::EaseInSine, &Equations::EaseOutSine, &Equations::EaseInOutSine, &Equations::EaseOutInSine,
    &Equations::EaseInExpo, &Equations::EaseOutExpo, &Equations::EaseInOutExpo, &Equations::EaseOutInExpo,
    &Equations::EaseInCirc, &Equations::EaseOutCirc, &Equations::EaseInOutCirc, &Equations::EaseOutInCirc,
    &Equations::EaseInElastic, &Equations::EaseOutElastic, &Equations::EaseInOutElastic, &Equations::EaseOutInElastic,
    &Equations::EaseInBack, &Equations::EaseOutBack, &Equations::EaseInOutBack, &Equations::EaseOutInBack,
    &Equations::EaseInBounce, &Equations::EaseOutBounce, &Equations::EaseInOutBounce, &Equations::EaseOutInBounce,
};

// Null stands for a number outside the table, so callers must test the result before calling it.
EaseFloat curveOf(Ease ease) {
    auto i = static_cast<std::int32_t>(ease);
    return i >= 0 && i < kEaseCount ? kCurves[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace

float Equations::ChangeFloat(float t, float b, float c, float d, Ease ease) {
    EaseFloat f = curveOf(ease);
    // An unknown curve yields 0, not the start value b.
    return f ? f(t, b, c, d) : 0.0f;
}

glm::vec3 Equations::ChangeVector(float t, const glm::vec3& b, const glm::vec3& c, float d, Ease ease) {
    EaseFloat f = curveOf(ease);
    if (!f) return glm::vec3(0.0f);
    // The axes are eased separately with the same time and curve, so an axis whose change is 0
    // keeps its start value.
    return glm::vec3(f(t, b.x, c.x, d), f(t, b.y, c.y, d), f(t, b.z, c.z, d));
}

}  // namespace gr
