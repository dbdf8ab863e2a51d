/*
 * Names the easing curves and gives each a fixed number. The number is also the curve's index in
 * the function table of Equations.cpp, so the enum, the count, the name list below and that table
 * must change together and keep one order.
 */
#pragma once
// The 41 easing curves, by the number scenes and code use for them.

#include <array>
#include <cstdint>

#include "platform/core/Fields.h"

namespace gr {

enum class Ease : std::int32_t {
    Linear = 0,
    // After Linear each family takes four numbers in the order In, Out, In-Out, Out-In. Sine is
    // the fifth family, so it starts at 1 + 4 x 4 = 17.
    EaseInQuad, EaseOutQuad, EaseInOutQuad, EaseOutInQuad,
    EaseInCubic, EaseOutCubic, EaseInOutCubic, EaseOutInCubic,
    EaseInQuart, EaseOutQuart, EaseInOutQuart, EaseOutInQuart,
    EaseInQuint, EaseOutQuint, EaseInOutQuint, EaseOutInQuint,
    EaseInSine, EaseOutSine, EaseInOutSine, EaseOutInSine,
    EaseInExpo, EaseOutExpo, EaseInOutExpo, EaseOutInExpo,
    EaseInCirc, EaseOutCirc, EaseInOutCirc, EaseOutInCirc,
    EaseInElastic, EaseOutElastic, EaseInOutElastic, EaseOutInElastic,
    EaseInBack, EaseOutBack, EaseInOutBack, EaseOutInBack,
    EaseInBounce, EaseOutBounce, EaseInOutBounce, EaseOutInBounce,
};

// Sizes the curve table and bounds its lookup, so a curve added to the enum stays out of reach
// until this grows.
constexpr int kEaseCount = 41;  // values 0..40; anything else selects no curve

// The pointer parameter is unnamed and unread; its type alone selects this overload for Ease.
constexpr auto enumMembers(Ease*) {
    // The numbers are written out, not taken from the enum, so renumbering there must be repeated
    // here.
    return std::array{
        EnumMember{"Linear", 0},
        EnumMember{"EaseInQuad", 1}, EnumMember{"EaseOutQuad", 2}, EnumMember{"EaseInOutQuad", 3}, EnumMember{"EaseOutInQuad", 4},
        EnumMember{"EaseInCubic", 5}, EnumMember{"EaseOutCubic", 6}, EnumMember{"EaseInOutCubic", 7}, EnumMember{"EaseOutInCubic", 8},
        EnumMember{"EaseInQuart", 9}, EnumMember{"EaseOutQuart", 10}, EnumMember{"EaseInOutQuart", 11}, EnumMember{"EaseOutInQuart", 12},
        EnumMember{"EaseInQuint", 13}, EnumMember{"EaseOutQuint", 14}, EnumMember{"EaseInOutQuint", 15}, EnumMember{"EaseOutInQuint", 16},
        EnumMember{"EaseInSine", 17}, EnumMember{"EaseOutSine", 18}, EnumMember{"EaseInOutSine", 19}, EnumMember{"EaseOutInSine", 20},
        EnumMember{"EaseInExpo", 21}, EnumMember{"EaseOutExpo", 22}, EnumMember{"EaseInOutExpo", 23}, EnumMember{"EaseOutInExpo", 24},
        EnumMember{"EaseInCirc", 25}, EnumMember{"EaseOutCirc", 26}, EnumMember{"EaseInOutCirc", 27}, EnumMember{"EaseOutInCirc", 28},
        EnumMember{"EaseInElastic", 29}, EnumMember{"EaseOutElastic", 30}, EnumMember{"EaseInOutElastic", 31}, EnumMember{"EaseOutInElastic", 32},
        EnumMember{"EaseInBack", 33}, EnumMember{"EaseOutBack", 34}, EnumMember{"EaseInOutBack", 35}, EnumMember{"EaseOutInBack", 36},
        EnumMember{"EaseInBounce", 37}, EnumMember{"EaseOutBounce", 38}, EnumMember{"EaseInOutBounce", 39}, EnumMember{"EaseOutInBounce", 40},
    };
}

}  // namespace gr
