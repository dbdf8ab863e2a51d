#pragma once
// Small shared types of the two tween services.

#include <cstdint>

namespace gr {

// Which components of a target vector a move, rotation or scale drives; the
// others keep their values (move to height 4 "other coordinates kept").
enum class Axes : std::uint8_t { X = 1, Y = 2, Z = 4, XY = 3, XZ = 5, YZ = 6, XYZ = 7 };
inline bool hasAxis(Axes a, int i) { return (static_cast<int>(a) >> i) & 1; }

// A running tween, to stop it or ask about it later; 0 means none.
struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    friend bool operator==(TweenId a, TweenId b) = default;
};

}  // namespace gr
