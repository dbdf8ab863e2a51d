#pragma once
// The tween services' ease curves, numbered as scenes and game code pass them
// (21 linear, 22 spring, 25 easeInOutBounce ...). evaluateEase maps the
// elapsed fraction t in [0, 1] to the fraction of the way covered: 0 at the
// start, 1 at the end, overshooting in between for spring, back and elastic.

#include <array>

#include "platform/core/Fields.h"

namespace gr {

enum class EaseType : int {
    easeInQuad = 0,
    easeOutQuad = 1,
    easeInOutQuad = 2,
    easeInCubic = 3,
    easeOutCubic = 4,
    easeInOutCubic = 5,
    easeInQuart = 6,
    easeOutQuart = 7,
    easeInOutQuart = 8,
    easeInQuint = 9,
    easeOutQuint = 10,
    easeInOutQuint = 11,
    easeInSine = 12,
    easeOutSine = 13,
    easeInOutSine = 14,
    easeInExpo = 15,
    easeOutExpo = 16,
    easeInOutExpo = 17,
    easeInCirc = 18,
    easeOutCirc = 19,
    easeInOutCirc = 20,
    linear = 21,
    spring = 22,
    easeInBounce = 23,
    easeOutBounce = 24,
    easeInOutBounce = 25,
    easeInBack = 26,
    easeOutBack = 27,
    easeInOutBack = 28,
    easeInElastic = 29,
    easeOutElastic = 30,
    easeInOutElastic = 31,
    punch = 32,
};
inline constexpr int kEaseTypeCount = 33;

constexpr auto enumMembers(EaseType*) {
    return std::array{
        EnumMember{"easeInQuad", 0},      EnumMember{"easeOutQuad", 1},     EnumMember{"easeInOutQuad", 2},
        EnumMember{"easeInCubic", 3},     EnumMember{"easeOutCubic", 4},    EnumMember{"easeInOutCubic", 5},
        EnumMember{"easeInQuart", 6},     EnumMember{"easeOutQuart", 7},    EnumMember{"easeInOutQuart", 8},
        EnumMember{"easeInQuint", 9},     EnumMember{"easeOutQuint", 10},   EnumMember{"easeInOutQuint", 11},
        EnumMember{"easeInSine", 12},     EnumMember{"easeOutSine", 13},    EnumMember{"easeInOutSine", 14},
        EnumMember{"easeInExpo", 15},     EnumMember{"easeOutExpo", 16},    EnumMember{"easeInOutExpo", 17},
        EnumMember{"easeInCirc", 18},     EnumMember{"easeOutCirc", 19},    EnumMember{"easeInOutCirc", 20},
        EnumMember{"linear", 21},         EnumMember{"spring", 22},         EnumMember{"easeInBounce", 23},
        EnumMember{"easeOutBounce", 24},  EnumMember{"easeInOutBounce", 25}, EnumMember{"easeInBack", 26},
        EnumMember{"easeOutBack", 27},    EnumMember{"easeInOutBack", 28},  EnumMember{"easeInElastic", 29},
        EnumMember{"easeOutElastic", 30}, EnumMember{"easeInOutElastic", 31}, EnumMember{"punch", 32}};
}

// Fraction of the way at elapsed fraction t (clamped to [0, 1]); exactly 0 at
// t = 0 and 1 at t = 1 for every type. An out-of-range type reads as linear.
float evaluateEase(EaseType type, float t);

// The punch: a kick that rings down to rest, 0 at both ends, peaking near 0.6
// early on. Punch tweens add amount * punchCurve(t) to the start value.
float punchCurve(float t);

// Loop types of the tween services.
enum class LoopType : int { none = 0, loop = 1, pingPong = 2 };

constexpr auto enumMembers(LoopType*) {
    return std::array{EnumMember{"none", 0}, EnumMember{"loop", 1}, EnumMember{"pingPong", 2}};
}

}  // namespace gr
