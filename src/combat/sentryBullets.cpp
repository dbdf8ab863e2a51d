/*
 * Carries a shell from launch to impact: the first frame gives it one push along negative z, and a
 * collision does the rest. The collision handler sets the truck's shared speed, places the
 * explosion, deactivates the struck object and ends in Kill, which destroys the shell. Kill is
 * also registered by name, so it can run without a collision.
 */
#include "combat/sentryBullets.h"

#include <glm/gtx/quaternion.hpp>

#include "combat/GunSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collision.h"
#include "run/RunPhysics.h"
#include "run/RunPlatform.h"
#include "run/carscript.h"

namespace gr {

void sentryBullets::registerType(TypeRegistry& registry) {
    registry.add<sentryBullets>("sentryBullets").field("explosion", &sentryBullets::explosion).method("Kill", &sentryBullets::Kill);
}

void sentryBullets::onFirstFrame() {
    const int push = gameObject().engine().random().range(kMinPush, kMaxPush);
    addForce(gameObject(), glm::vec3(0.0f, 0.0f, -1.0f) * static_cast<float>(push));
}

void sentryBullets::onCollisionEnter(const Collision& collision) {
    carscript::carInitialSpeed = 50.0f;
    Engine& e = gameObject().engine();
    if (!explosion.empty() && collision.contactCount > 0) {
        // The first contact alone sets the place and direction; glm::rotation expects unit
        // vectors, hence the normalised normal.
        const ContactPoint& c = collision.contact(0);
        // Up along the contact normal.
        const glm::quat up = glm::rotation(glm::vec3(0.0f, 1.0f, 0.0f), glm::normalize(c.normal));
        e.instantiate(explosion, c.point, up);
    }
    // Each road section's floor is an object named "road", so a shell never switches a section off.
    if (GameObject* hit = collision.gameObject) {
        const std::string& n = hit->name();
        if (n != "ground" && n != "road" && n != "playertruck") hit->setActive(false);
    }
    Kill();
}

void sentryBullets::Kill() {
    Engine& e = gameObject().engine();
    // A shell without the bullet tag hands the view back to the main camera before it goes.
    if (!gameObject().compareTag("tagBullet")) {
        setCameraEnabled(e.find("Camera"), false);
        setCameraEnabled(e.find("Main Camera"), true);
    }
    e.destroy(&gameObject());
}

void sentryBullets::onPrepare() { prepareImpact(gameObject(), explosion); }

}  // namespace gr
