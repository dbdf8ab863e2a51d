#include "combat/ExplosionSimple.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleSystem.h"

namespace gr {

void ExplosionSimple::registerType(TypeRegistry& registry) {
    registry.add<ExplosionSimple>("ExplosionSimple")
        .method("disableExp", &ExplosionSimple::disableExp)
        .routine("StopEmission", &ExplosionSimple::StopEmission);
}

float ExplosionSimple::damageAt(float distance) {
    return (1.0f - std::clamp(distance / explosionRadius, 0.0f, 1.0f)) * explosionDamage;
}

void ExplosionSimple::onFirstFrame() {
    Engine& e = gameObject().engine();
    const glm::vec3 centre = transform().position();
    // Every blast borrows one list (a copy used again starts with fresh members, so a list of its own
    // would take memory at every blast); one started from inside another simply makes its own.
    static std::vector<Collider*> shared;
    std::vector<Collider*> found = std::move(shared);
    found.clear();
    found.reserve(kReservedHits);
    Physics::overlapSphere(centre, explosionRadius, found);
    // Destruction waits for the end of the frame, so every collider found is still there.
    for (std::size_t i = 0; i < found.size(); ++i) {
        Collider* c = found[i];
        if (!c) continue;
        RigidBody* body = c->attachedRigidBody();
        if (!body) continue;
        body->addExplosionForce(explosionPower, centre, explosionRadius, kLift);
        const float distance = glm::length(body->closestPointOnBounds(centre) - centre);
        body->gameObject().sendMessageUpwards("ApplyDamage", damageAt(distance));
    }
    shared = std::move(found);
    startRoutine(StopEmission());
    e.destroy(&gameObject(), explosionTime);
}

Routine ExplosionSimple::StopEmission() {
    auto* ps = gameObject().getComponent<ParticleSystem>();
    if (!ps) co_return;
    ps->setEmissionEnabled(true);
    co_await wait(kEmissionTime);
    ps->setEmissionEnabled(false);
}

void ExplosionSimple::disableExp() {
    std::vector<ParticleSystem*> all;
    gameObject().getComponentsInChildren<ParticleSystem>(all, true);
    for (ParticleSystem* p : all) p->setEmissionEnabled(false);
    gameObject().setActive(false);
}

}  // namespace gr
