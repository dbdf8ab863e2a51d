#pragma once
// Command: sets an object's local scale.

#include <glm/vec3.hpp>

#include "animation/Animate.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class SetLocalScale : public Animate::ICommand {
public:
    SetLocalScale(Transform& source, const glm::vec3& localScale);
    void Execute() override;

    ObjectRef Source;
    glm::vec3 LocalScale;
};

}  // namespace gr
