/*
 * Puts a stored local scale on one object when executed, or does nothing if it is gone.
 */
#include "animation/SetLocalScale.h"

#include "platform/core/GameObject.h"

namespace gr {

SetLocalScale::SetLocalScale(Transform& source, const glm::vec3& localScale) : Source(&source.gameObject()), LocalScale(localScale) {}

void SetLocalScale::Execute() {
    if (GameObject* o = Source.get()) o->transform().setLocalScale(LocalScale);
}

}  // namespace gr
