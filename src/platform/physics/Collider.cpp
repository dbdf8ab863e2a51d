#include "platform/physics/Collider.h"

#include <cmath>

#include <btBulletCollisionCommon.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletMemory.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/RigidBody.h"

namespace gr {

namespace {
std::uint32_t g_nextColliderId = 1;

// One line per engine, not per collider: a scene full of colliders without a
// world would otherwise flood the log.
void reportNoWorld(const Collider& c) {
    static const Engine* reported = nullptr;
    Engine* e = &c.gameObject().engine();
    if (reported == e) return;
    reported = e;
    Log::error("PHYSICS: [" + c.gameObject().path() + "] " + c.typeName() +
               ": no physics world is attached to the engine; colliders do nothing");
}
}  // namespace

Collider::Collider() : id_(g_nextColliderId++) {}

Collider::~Collider() {
    if (world_) world_->removeCollider(*this);
}

void Collider::setTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (PhysicsWorld* w = world_) {  // a trigger is an object of its own, a solid may belong to a body
        w->removeCollider(*this);
        w->addCollider(*this);
    }
}

void Collider::setCenter(const glm::vec3& center) {
    center_ = center;
    syncedChange_ = ~0ull;  // the next sync moves it
    if (role_ == Role::Child && body_) body_->syncedChange_ = ~0ull;
    if (role_ == Role::Child && world_) world_->shapeChanged(*this);
}

RigidBody* Collider::attachedRigidBody() const {
    if (role_ != Role::None) return body_;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (RigidBody* b = t->gameObject().getComponent<RigidBody>(); b && b->inWorld()) return b;
    return nullptr;
}

btVector3 Collider::shapeScaling(const glm::vec3& s) const { return btVector3(std::abs(s.x), std::abs(s.y), std::abs(s.z)); }

btCollisionShape* Collider::shape() const {
    if (!shape_) {
        useBulletMemoryPool();  // a shape may be the first Bullet object of the process
        shape_ = createShape();
        shapeScale_ = glm::vec3(1.0f);
    }
    return shape_.get();
}

void Collider::applyScale(const glm::vec3& lossyScale) {
    shape()->setLocalScaling(shapeScaling(lossyScale));
    shapeScale_ = lossyScale;
}

glm::vec3 Collider::scaledCenter() const { return center_ * transform().lossyScale(); }

btTransform Collider::worldPose() const {
    const Transform& t = transform();
    glm::quat r = t.rotation();
    return makeBtTransform(r, t.position() + r * scaledCenter());
}

ColliderBounds Collider::bounds() const {
    btCollisionShape* s = shape();
    glm::vec3 scale = transform().lossyScale();
    if (scale != shapeScale_) {
        s->setLocalScaling(shapeScaling(scale));
        // A part of a body keeps its old record: the next sync sees the change and rebuilds the body.
        if (role_ != Role::Child) shapeScale_ = scale;
    }
    btVector3 mn, mx;
    s->getAabb(worldPose(), mn, mx);
    return ColliderBounds{toGlm(mn), toGlm(mx)};
}

void Collider::shapeChanged() {
    if (!shape_) return;
    if (PhysicsWorld* w = world_) {
        // The old shape may be held by a body or an object: swap it out of the world first.
        w->removeCollider(*this);
        shape_.reset();
        w->addCollider(*this);
    } else {
        shape_.reset();
    }
}

void Collider::onEnable() {
    PhysicsWorld* w = PhysicsWorld::of(gameObject().engine());
    if (!w) {
        reportNoWorld(*this);
        return;
    }
    w->addCollider(*this);
}

void Collider::onDisable() {
    if (world_) world_->removeCollider(*this);
}

void Collider::onDestroy() {
    if (world_) world_->removeCollider(*this);
    // Partners still waiting for their exit hear it now, while this collider exists.
    if (PhysicsWorld* w = PhysicsWorld::of(gameObject().engine())) {
        w->forget(*this);
        w->flushContactExits();
    }
}

// Small accessors of the contact records live here: they need the object model.
Transform& Collision::transform() const { return gameObject->transform(); }
GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

}  // namespace gr
