/*
 * Names the kinds of tween; enumMembers repeats the enum's numbers, so the two must change
 * together.
 */
#pragma once

#include <array>

#include "platform/core/Fields.h"

namespace gr {

enum class TweenType { TweenPosition = 0, TweenRotation = 1, TweenAlpha = 2 };

constexpr auto enumMembers(TweenType*) {
    return std::array{EnumMember{"TweenPosition", 0}, EnumMember{"TweenRotation", 1}, EnumMember{"TweenAlpha", 2}};
}

}  // namespace gr
