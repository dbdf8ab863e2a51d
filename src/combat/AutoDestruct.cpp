/*
 * Removes objects in two ways: by distance behind the camera, checked at each update, and by
 * request through DestroyTimed, which leads to DestroyNow. The distance check only deactivates the
 * object and bypasses the pool.
 */
#include "combat/AutoDestruct.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "run/GameObjectPool.h"

namespace gr {

void AutoDestruct::registerType(TypeRegistry& registry) {
    registry.add<AutoDestruct>("AutoDestruct")
        .field("timeOut", &AutoDestruct::timeOut)
        .field("detachChildren", &AutoDestruct::detachChildren)
        .method("DestroyTimed", &AutoDestruct::DestroyTimed)
        .method("DestroyNow", &AutoDestruct::DestroyNow);
}

void AutoDestruct::onFirstFrame() {
    if (Camera* c = Camera::main()) mainCamera = &c->gameObject();
}

void AutoDestruct::onUpdate() {
    GameObject* cam = mainCamera.get();
    // The camera is looked up again whenever the reference is empty; without a camera nothing is
    // recycled.
    if (!cam) {
        Camera* c = Camera::main();
        if (!c) return;
        mainCamera = cam = &c->gameObject();
    }
    // Behind means a larger z: with the camera at z 10, an object goes at z 66.
    if (transform().position().z >= cam->transform().position().z + kBehindCamera) gameObject().setActive(false);
}

void AutoDestruct::DestroyTimed(float delay) {
    if (auto* r = gameObject().getComponent<Renderer>()) r->setEnabled(false);
    invoke("DestroyNow", delay);
}

void AutoDestruct::DestroyNow() {
    if (detachChildren) {
        // A reference to the live list: each setParent shortens it, which ends the loop.
        const auto& ch = transform().children();
        while (!ch.empty()) ch.back()->setParent(nullptr);
    }
    cancelInvoke();
    if (pool)
        pool->SetActive(&gameObject(), false);
    else
        gameObject().engine().destroy(&gameObject());
}

}  // namespace gr
