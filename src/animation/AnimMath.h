#pragma once
// Interpolations of the keyframes; every factor is clamped to [0, 1].

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace gr::animmath {

inline float clamp01(float f) { return std::clamp(f, 0.0f, 1.0f); }
inline float lerp(float a, float b, float f) { return a + (b - a) * clamp01(f); }
inline glm::vec2 lerp(const glm::vec2& a, const glm::vec2& b, float f) { return a + (b - a) * clamp01(f); }
inline glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float f) { return a + (b - a) * clamp01(f); }
inline glm::vec4 lerp(const glm::vec4& a, const glm::vec4& b, float f) { return a + (b - a) * clamp01(f); }
// Spherical, along the shorter arc.
inline glm::quat slerp(const glm::quat& a, const glm::quat& b, float f) { return glm::slerp(a, b, clamp01(f)); }

// The angle in degrees between two rotations (0 for the same orientation,
// whichever sign the quaternions carry).
inline float angleBetween(const glm::quat& a, const glm::quat& b) {
    float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    if (d > 1.0f - 1e-6f) return 0.0f;  // acos is too coarse this close to 1
    return std::acos(d) * 2.0f * 57.29578f;
}

}  // namespace gr::animmath
