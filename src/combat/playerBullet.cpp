/*
 * Handles a pooled projectile from naming to its return. onCreate names it and fetches the
 * explosion pool from the track; a collision finds the topmost parent of what was hit and, unless
 * that is an obstacle group, spawns an explosion and calls Kill, which resets and deactivates the
 * object for reuse.
 */
#include "combat/playerBullet.h"

#include "combat/GunSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collision.h"
#include "run/GameObjectPool.h"
#include "run/RunPhysics.h"
#include "run/createtrack.h"

namespace gr {

void playerBullet::registerType(TypeRegistry& registry) {
    registry.add<playerBullet>("playerBullet")
        .field("explosion", &playerBullet::explosion)
        .field("bullettype", &playerBullet::bullettype)
        .method("Kill", &playerBullet::Kill);
}

const char* playerBullet::nameOf(bulletType t) {
    static constexpr const char* kNames[] = {"playerbullet", "playergrenade", "playerrocket", "playermissile",
                                             "enemybullet",  "enemygrenade",  "enemyrocket",  "enemymissile"};
    const int i = static_cast<int>(t);
    // A value outside the enum's eight falls back to the plain bullet name.
    return i >= 0 && i < 8 ? kNames[i] : "playerbullet";
}

void playerBullet::onCreate() {
    Engine& e = gameObject().engine();
    objCreateTrack = e.find("scriptObject");
    if (createtrack* t = createtrack::of(e)) smallExpPool = t->smallExpPool.get();
    gameObject().setName(nameOf(bullettype));
}

void playerBullet::onCollisionEnter(const Collision& collision) {
    GameObject* hit = collidingObject(collision);
    if (!hit) return;
    Log::info(hit->name());
    // The tag sits on the group's root, so a part deep in an obstacle has to be followed upward
    // first.
    Transform* root = &hit->transform();
    while (root->parent()) root = root->parent();
    if (root->gameObject().compareTag("tagObstacles")) return;
    Log::info("Not Road");
    if (smallExpPool) {
        const glm::vec3 at = collision.contactCount > 0 ? collision.contact(0).point : transform().position();
        smallExpPool->SpawnRandom(at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    Kill();
}

void playerBullet::Kill() {
    // Rotation and speed are cleared before switching off, so the next use does not inherit this
    // flight.
    transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    zeroVelocity(gameObject());
    gameObject().setActive(false);
}

void playerBullet::onDisable() { setChaseCamera(gameObject(), false); }

}  // namespace gr
