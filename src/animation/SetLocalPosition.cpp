/*
 * Puts a stored local position on one object when executed, and does nothing if that object is
 * gone.
 */
#include "animation/SetLocalPosition.h"

#include "platform/core/GameObject.h"

namespace gr {

SetLocalPosition::SetLocalPosition(Transform& source, const glm::vec3& localPosition)
    : Source(&source.gameObject()), LocalPosition(localPosition) {}

void SetLocalPosition::Execute() {
    if (GameObject* o = Source.get()) o->transform().setLocalPosition(LocalPosition);
}

}  // namespace gr
