/*
 * Carries one grenade from throw to impact. SetUp and setPlayer must have run before the
 * collision, because damage, push and owner are read only there. The first frame turns the pose
 * into a velocity and books the timed removal, which a hit may forestall.
 */
#include "combat/Grenade.h"

#include <cstdio>

#include "combat/GunSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"

namespace gr {

void Grenade::registerType(TypeRegistry& registry) {
    registry.add<Grenade>("Grenade")
        .field("lifetime", &Grenade::lifetime)
        .field("explosion", &Grenade::explosion)
        .field("maxInaccuracy", &Grenade::maxInaccuracy)
        .field("variableInaccuracy", &Grenade::variableInaccuracy)
        .field("speed", &Grenade::speed)
        .method("setPlayer", &Grenade::setPlayer);
}

void Grenade::SetUp(const std::vector<float>& info) {
    // Each entry is optional: {40} sets the damage to 40 and leaves the push as it was.
    if (info.size() > 0) damage = info[0];
    if (info.size() > 1) impactForce = info[1];
}

void Grenade::onFirstFrame() {
    direction = transform().forward();
    velocity = speed * direction;
    // The body gets one unit more than velocity holds: at speed 75 it leaves at 76.
    if (auto* body = gameObject().getComponent<RigidBody>()) body->setVelocity(velocity + direction);
    gameObject().engine().destroy(&gameObject(), lifetime);
}

void Grenade::onCollisionEnter(const Collision& collision) {
    if (hit_) return;
    hit_ = true;
    Engine& e = gameObject().engine();
    e.destroy(&gameObject());
    // A collision without contact points places the blast at the grenade's own position.
    const glm::vec3 at = collision.contactCount > 0 ? collision.contact(0).point : transform().position();
    auto* own = gameObject().getComponent<RigidBody>();
    if (!explosion.empty()) e.instantiate(explosion, at, own ? own->rotation() : transform().rotation());
    // The default number format (six significant digits, as a stream writes it) without a stream's heap use.
    char dmg[kNumberText];
    // 100 becomes "100", but 1234567 becomes "1.23457e+06", so whatever parses the message must
    // accept an exponent.
    std::snprintf(dmg, sizeof dmg, "%g", static_cast<double>(damage));
    grenadeInfo[0] = ownersName;
    grenadeInfo[1] = dmg;
    // The payload travels as text "owner,damage": a message carries one value.
    if (collision.gameObject) collision.gameObject->sendMessageUpwards("ImHit", grenadeInfo[0] + "," + grenadeInfo[1]);
    if (collision.rigidBody) collision.rigidBody->addForce(transform().forward() * impactForce, ForceMode::Impulse);
}

void Grenade::onPrepare() { prepareImpact(gameObject(), explosion); }

}  // namespace gr
