/*
 * Turns a gun toward a moving target in three steps per update: estimate the target's velocity
 * from two successive positions, solve for the meeting point, then rotate by a limited angle. The
 * position kept in last_ links one frame to the next, and haveLast_ tells whether it can be used.
 * The rest pose taken at enabling is the reference for the angle limit.
 */
#include "combat/GunAim.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "run/RunPlatform.h"

namespace gr {

void GunAim::registerType(TypeRegistry& registry) {
    registry.add<GunAim>("GunAim")
        .field("shotSpeed", &GunAim::shotSpeed)
        .field("aimHeight", &GunAim::aimHeight)
        .field("turnSpeed", &GunAim::turnSpeed)
        .field("maxAngle", &GunAim::maxAngle)
        .field("target", &GunAim::target);
}

void GunAim::onEnable() {
    rest_ = transform().localRotation();
    haveLast_ = false;  // a pooled enemy comes back somewhere else
}

void GunAim::onFirstFrame() {
    if (!target)
        if (GameObject* p = gameObject().engine().findWithTag("Player")) target = p;
}

void GunAim::onUpdate() {
    GameObject* t = target.get();
    if (!t) return;
    Transform& me = transform();
    const float dt = gameObject().engine().time().deltaTime;
    // A zero step would divide by zero below; last_ stays untouched, so the next real step still
    // measures from it.
    if (dt <= 0.0f) return;
    const glm::vec3 p = t->transform().position();
    glm::vec3 v(0.0f);
    if (haveLast_) {
        v = (p - last_) / dt;
        // A move of 5 m in 0.02 s reads as 250 m/s, so that frame aims without lead.
        if (glm::length(v) > kMaxTruckSpeed) v = glm::vec3(0.0f);
    }
    last_ = p;
    haveLast_ = true;

    // Lead: the time T at which a shot leaving now meets the truck,
    // |r + v T| = shotSpeed T, its earliest positive root.
    const glm::vec3 from = me.position();
    glm::vec3 aim = p + glm::vec3(0.0f, aimHeight, 0.0f);
    if (shotSpeed > 0.0f) {
        const glm::vec3 r = aim - from;
        // Squaring the equation gives aT² + bT + c = 0. With r = (0,0,100), v = (0,0,40) and
        // shotSpeed 140: a = -18000, b = 8000, c = 10000, the roots are 1 and about -0.56, and T =
        // 1.
        const float a = glm::dot(v, v) - shotSpeed * shotSpeed;  // > 0 when the truck (in a storm) outruns the shot
        const float b = 2.0f * glm::dot(r, v);
        const float c = glm::dot(r, r);
        float T = -1.0f;
        // Equal speeds leave bT + c = 0, which has a positive root only when the target is closing
        // in.
        if (std::abs(a) < 1e-4f) {
            if (b < 0.0f) T = -c / b;
        } else if (const float disc = b * b - 4.0f * a * c; disc >= 0.0f) {
            const float q = std::sqrt(disc);
            const float t1 = (-b - q) / (2.0f * a), t2 = (-b + q) / (2.0f * a);
            // A negative a reverses the order of the two roots, so they are sorted here.
            const float lo = std::min(t1, t2), hi = std::max(t1, t2);
            T = lo > 0.0f ? lo : hi;
        }
        if (T > 0.0f) aim += v * T;  // else no shot can meet it: aim where it is
    }
    aim_ = aim;

    const glm::quat parent = me.parent() ? me.parent()->rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // The rest pose is local, so the allowed cone turns with the parent.
    const glm::quat restWorld = parent * rest_;
    const glm::vec3 restForward = restWorld * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 dir = aim - from;
    if (glm::dot(dir, dir) < 1e-8f) return;
    const float off = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(dir), restForward), -1.0f, 1.0f)));
    const glm::quat want = off <= maxAngle ? lookRotation(dir) : restWorld;

    // At most turnSpeed degrees this frame.
    const glm::quat now = me.rotation();
    // A quaternion and its negative are the same rotation, hence the absolute value.
    const float d = std::clamp(std::abs(glm::dot(now, want)), 0.0f, 1.0f);
    const float between = glm::degrees(2.0f * std::acos(d));
    const float step = turnSpeed * dt;
    // With 36 degrees to go and a step of 3.6, slerp gets 0.1.
    me.setRotation(between <= step || between < 1e-4f ? want : glm::slerp(now, want, step / between));
}

}  // namespace gr
