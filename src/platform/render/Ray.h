#pragma once
// A half-line from a camera through a screen point (picking, touch rays).

#include <glm/vec3.hpp>

namespace gr {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

    glm::vec3 point(float distance) const { return origin + direction * distance; }
};

}  // namespace gr
