#pragma once
// Boxes for drawing: the engine's one axis-aligned box type, carried through a transform.

#include <cmath>

#include <glm/mat4x4.hpp>

#include "platform/physics/Bounds.h"

namespace gr {

// The box around b after a transform (the eight corners, taken through m).
inline Bounds transformBounds(const Bounds& b, const glm::mat4& m) {
    const glm::vec3 c = glm::vec3(m * glm::vec4(b.center(), 1.0f));
    const glm::vec3 e = b.extents();
    glm::vec3 r(0.0f);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i] += std::abs(m[j][i]) * e[j];
    return {c - r, c + r};
}

}  // namespace gr
