#pragma once
// The one argument an object message or a by-name call may carry.

#include <string>
#include <variant>

#include <glm/vec3.hpp>

#include "platform/core/ObjectId.h"

namespace gr {

using Value = std::variant<std::monostate, bool, int, float, std::string, glm::vec3, ObjectId>;

inline bool hasValue(const Value& v) { return !std::holds_alternative<std::monostate>(v); }

}  // namespace gr
