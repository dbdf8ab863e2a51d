/*
 * Retires an object once the camera has left it behind, and puts pool members back where they were
 * when last activated.
 */
#include "run/removeobjects.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "run/carscript.h"

namespace gr {

void removeobjects::registerType(TypeRegistry& registry) {
    registry.add<removeobjects>("removeobjects").field("isFromPool", &removeobjects::isFromPool);
}

void removeobjects::onEnable() { actualPosition = transform().position(); }

void removeobjects::onFirstFrame() { mainCamera = gameObject().engine().find("Main Camera"); }

void removeobjects::onUpdate() {
    if (carscript::isStartingScenario) return;
    GameObject* cam = mainCamera.get();
    if (!cam) return;
    // Behind means a greater z: with the camera at -100, the object goes once its z reaches -44.
    if (transform().position().z < cam->transform().position().z + kBehindCamera) return;
    if (isFromPool) {
        gameObject().broadcastMessage("StopFiring");  // the guns on it and its children
        gameObject().setActive(false);                // back to its pool
    } else {
        gameObject().engine().destroy(&gameObject());
    }
}

void removeobjects::onDisable() {
    // Undoes movement made during use, so the next activation does not start from there.
    if (isFromPool) transform().setPosition(actualPosition);
}

}  // namespace gr
