#pragma once
// Callback shapes of the easing curves. Every Equations method is an EaseFloat
// as it stands (its third argument then carries the change, not the end value).
// Plain function pointers: a table of them costs nothing to call per frame.

#include <glm/vec3.hpp>

namespace gr {

using EaseFloat = float (*)(float time, float valueStart, float valueEnd, float duration);
using EaseVector3 = glm::vec3 (*)(float time, glm::vec3 valueStart, glm::vec3 valueEnd, float duration);

}  // namespace gr
