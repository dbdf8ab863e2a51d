/*
 * Prepares and launches template projectiles; launchCopy creates the copy, sets its velocity, then
 * exempts it from hitting its launcher.
 */
#include "combat/LauncherShot.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

namespace gr {

void prepareShots(GameObject& launcher, std::string_view templatePath) {
    if (!templatePath.empty()) launcher.engine().prepareTemplate(templatePath, kPreparedShots);
}

GameObject* launchCopy(GameObject& launcher, std::string_view templatePath, const glm::vec3& position,
                       const glm::quat& rotation, const glm::vec3& velocity) {
    if (templatePath.empty()) {
        Log::error("COMBAT: [" + launcher.path() + "] launcher has no projectile template");
        return nullptr;
    }
    // Callers must check the result: a failed copy returns nullptr just as an empty template path
    // does.
    GameObject* shot = launcher.engine().instantiate(templatePath, position, rotation);
    if (!shot) return nullptr;
    if (auto* body = shot->getComponent<RigidBody>()) body->setVelocity(velocity);
    // The launcher may sit deep in a vehicle's hierarchy, so the collider is sought from the
    // topmost parent down. Only that one pair is exempted.
    Transform* root = &launcher.transform();
    while (root->parent()) root = root->parent();
    Collider* mine = shot->getComponent<Collider>();
    Collider* theirs = root->gameObject().getComponentInChildren<Collider>();
    if (mine && theirs) Physics::ignoreCollision(*mine, *theirs);
    return shot;
}

}  // namespace gr
