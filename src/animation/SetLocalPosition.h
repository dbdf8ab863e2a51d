#pragma once
// Command: puts an object at a local position.

#include <glm/vec3.hpp>

#include "animation/Animate.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class SetLocalPosition : public Animate::ICommand {
public:
    SetLocalPosition(Transform& source, const glm::vec3& localPosition);
    void Execute() override;

    ObjectRef Source;
    glm::vec3 LocalPosition;
};

}  // namespace gr
