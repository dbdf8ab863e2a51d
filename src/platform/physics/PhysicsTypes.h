#pragma once
// Shared physics vocabulary: layer masks, force modes, body constraints and
// whether a query sees trigger volumes.

#include <array>
#include <cstdint>

#include "platform/core/Fields.h"

namespace gr {

inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;  // a layer is one bit of a 32-bit mask
inline constexpr int kLayerCount = 32;

inline bool layerInMask(int layer, std::uint32_t mask) {
    return layer >= 0 && layer < kLayerCount && (mask & (1u << layer)) != 0;
}

// How addForce reads its vector.
enum class ForceMode {
    Force,           // newtons, spread over the next physics step
    Acceleration,    // m/s², spread over the next step, whatever the mass
    Impulse,         // newton-seconds, at once
    VelocityChange,  // m/s, at once, whatever the mass
};

// Axes a body may not move or turn along (world axes), as a bit set.
enum class RigidBodyConstraints : int {
    none = 0,
    freezePositionX = 2,
    freezePositionY = 4,
    freezePositionZ = 8,
    freezeRotationX = 16,
    freezeRotationY = 32,
    freezeRotationZ = 64,
    freezePosition = 14,
    freezeRotation = 112,
    freezeAll = 126,
};

constexpr auto enumMembers(RigidBodyConstraints*) {
    return std::array{EnumMember{"none", 0},
                      EnumMember{"freezePositionX", 2},
                      EnumMember{"freezePositionY", 4},
                      EnumMember{"freezePositionZ", 8},
                      EnumMember{"freezeRotationX", 16},
                      EnumMember{"freezeRotationY", 32},
                      EnumMember{"freezeRotationZ", 64},
                      EnumMember{"freezePosition", 14},
                      EnumMember{"freezeRotation", 112},
                      EnumMember{"freezeAll", 126}};
}

constexpr RigidBodyConstraints operator|(RigidBodyConstraints a, RigidBodyConstraints b) {
    return static_cast<RigidBodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidBodyConstraints operator&(RigidBodyConstraints a, RigidBodyConstraints b) {
    return static_cast<RigidBodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidBodyConstraints operator~(RigidBodyConstraints a) {
    return static_cast<RigidBodyConstraints>(~static_cast<int>(a) & static_cast<int>(RigidBodyConstraints::freezeAll));
}
constexpr bool hasAny(RigidBodyConstraints set, RigidBodyConstraints bits) { return (set & bits) != RigidBodyConstraints::none; }

// Whether ray casts and overlaps report trigger volumes.
enum class QueryTriggers { Collide, Ignore };

}  // namespace gr
