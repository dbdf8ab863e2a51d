/*
 * Aims the object at a target and requests shots. onFirstFrame picks a target if the scene gave
 * none, onUpdate turns a step each frame and sends the request once the remaining angle is small
 * enough, and CanSeeTarget answers separately whether a ray reaches the target.
 */
#include "combat/SentryGun.h"

#include <glm/gtx/vector_angle.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "run/RunPhysics.h"
#include "run/RunPlatform.h"

namespace gr {

void SentryGun::registerType(TypeRegistry& registry) {
    registry.add<SentryGun>("SentryGun")
        .field("attackRange", &SentryGun::attackRange)
        .field("shootAngleDistance", &SentryGun::shootAngleDistance)
        .field("target", &SentryGun::target);
}

void SentryGun::onFirstFrame() {
    if (!target)
        if (GameObject* p = gameObject().engine().findWithTag("Player")) target = p;
}

void SentryGun::onUpdate() {
    GameObject* t = target.get();
    if (!t) return;
    const glm::vec3 to = t->transform().position() - transform().position();
    // A near-zero vector has no direction to look along or normalize.
    if (glm::length(to) < 1e-4f) return;
    const float dt = gameObject().engine().time().deltaTime;
    const glm::quat want = lookRotation(to);
    // A fraction of the remaining turn: 0.04 at a 0.02 s frame; the cap stops overshoot in frames
    // longer than 0.5 s.
    transform().setRotation(glm::slerp(transform().rotation(), want, std::min(1.0f, 2.0f * dt)));
    const float angle = glm::degrees(glm::angle(glm::normalize(transform().forward()), glm::normalize(to)));
    if (angle < shootAngleDistance) gameObject().sendMessage("Fire");
}

bool SentryGun::CanSeeTarget() const {
    GameObject* t = target.get();
    if (!t) return false;
    const glm::vec3 from = transform().position();
    const glm::vec3 to = t->transform().position() - from;
    if (glm::length(to) > attackRange) return false;
    RaycastHit hit;
    if (!Physics::raycast(from, glm::normalize(to), hit, attackRange)) return false;
    if (!hit.collider) return false;
    GameObject& h = objectOf(*hit.collider);
    // The collider may sit on a child part, so its parents are searched for the target too.
    for (const Transform* p = &h.transform(); p; p = p->parent())
        if (&p->gameObject() == t) return true;
    return false;
}

}  // namespace gr
