/*
 * Sets the object's z to the truck's minus kAhead in onLateUpdate, keeping x and y: a truck at z
 * -100 puts it at -400. Without a truck it stays put.
 */
#include "run/WallSmoothfollow.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

namespace gr {

void WallSmoothfollow::registerType(TypeRegistry& registry) { registry.add<WallSmoothfollow>("WallSmoothfollow"); }

void WallSmoothfollow::onFirstFrame() { mycontroller = gameObject().engine().find("playertruck"); }

void WallSmoothfollow::onLateUpdate() {
    GameObject* truck = mycontroller.get();
    if (!truck) return;
    glm::vec3 p = transform().position();
    transform().setPosition({p.x, p.y, truck->transform().position().z - kAhead});
}

}  // namespace gr
