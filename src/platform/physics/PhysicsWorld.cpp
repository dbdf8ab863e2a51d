/*
 * Wraps a Bullet dynamics world and maps Collider and RigidBody onto its objects. A collider is
 * either part of a body's shape (Role::Child) or has a collision object of its own (Role::Own),
 * and a tag and user pointer lead from each Bullet object back to its component. A step pushes
 * changed transforms into Bullet, simulates, writes awake dynamic bodies back and gathers touches
 * in contacts_, which dispatchContacts hands on separately. Queries sync transforms before they
 * search, so they see moves made since the last step.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletMemory.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace gr {

namespace {

// What a Bullet object stands for (btCollisionObject::getUserIndex).
constexpr int kTagCollider = 1;  // user pointer is a Collider with its own object
constexpr int kTagBody = 2;      // user pointer is a RigidBody

constexpr float kOverlapSlop = 1e-3f;  // a surface this close to an overlap sphere counts as touching it
constexpr float kSweepFraction = 0.5f;  // sweep a sphere this fraction of the body's smallest half-size

// The user pointer has no type, so the tag is tested before the cast. Null or another tag gives
// null, which lets callers try asCollider and then asBody.
Collider* asCollider(const btCollisionObject* o) {
    return o && o->getUserIndex() == kTagCollider ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
}

RigidBody* asBody(const btCollisionObject* o) {
    return o && o->getUserIndex() == kTagBody ? static_cast<RigidBody*>(o->getUserPointer()) : nullptr;
}

const btCollisionObject* objectOfProxy(const btBroadphaseProxy* p) {
    return static_cast<const btCollisionObject*>(p->m_clientObject);
}

// The topmost object of a static assembly: colliders without a body under one
// root never touch each other.
const GameObject* rootOf(const Collider& c) { return &const_cast<Collider&>(c).transform().root().gameObject(); }

}  // namespace

struct PhysicsWorld::Bullet {
    struct Filter : btOverlapFilterCallback {
        PhysicsWorld* world = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            // Bullet asks this before it stores a pair of overlapping boxes; false keeps the pair
            // out of the cache, so no contacts are computed for it.
            return world->pairAllowed(objectOfProxy(p0), objectOfProxy(p1));
        }
    };

    // Bullet's defaults keep room for 4,096 touching pairs and their algorithms (5.4 MB); the
    // longest demo runs peak under a hundred (86); beyond the pools Bullet takes from the heap.
    static btDefaultCollisionConstructionInfo poolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = kManifoldPool;
        info.m_defaultMaxCollisionAlgorithmPoolSize = kManifoldPool;
        return info;
    }
    static constexpr int kManifoldPool = 1024;

    // Members are built in this order and destroyed in reverse. The world keeps pointers to the
    // dispatcher, broadphase, solver and config, so it has to be declared after them.
    btDefaultCollisionConfiguration config{poolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    Filter filter;
};

// The comma operator makes useBulletMemoryPool run before the first Bullet object is created.
PhysicsWorld::PhysicsWorld() : bt_((useBulletMemoryPool(), std::make_unique<Bullet>())) {
    // The filter calls through this pointer, so it is set before the pair cache can use the
    // filter.
    bt_->filter.world = this;
    bt_->world.getPairCache()->setOverlapFilterCallback(&bt_->filter);
    bt_->world.setGravity(toBt(kDefaultGravity));
    // Static colliders are moved by code only; syncTransforms refreshes their boxes when they move.
    bt_->world.setForceUpdateAllAabbs(false);
    own_.reserve(kReservedColliders);
    bodies_.reserve(kReservedBodies);
    ignored_.reserve(kReservedIgnoredPairs);
    layerMasks_.fill(kAllLayers);
    rejoin_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    // Normally the engine went first and every collider left; if not, nothing may point here.
    for (Collider* c : own_) {
        // Colliders are detached in place, because leaveOwn would swap and pop entries of own_
        // while this loop walks it.
        bt_->world.removeCollisionObject(c->object_.get());
        c->role_ = Collider::Role::None;
        c->world_ = nullptr;
        c->body_ = nullptr;
    }
    for (RigidBody* b : bodies_) {
        bt_->world.removeRigidBody(b->body_.get());
        for (Collider* c : b->colliders()) {
            c->role_ = Collider::Role::None;
            c->world_ = nullptr;
            c->body_ = nullptr;
        }
        b->colliderCount_ = 0;
        b->world_ = nullptr;
    }
}

// The cast gives null when the engine has no physics or has another implementation, so callers
// must check.
PhysicsWorld* PhysicsWorld::of(const Engine& engine) { return dynamic_cast<PhysicsWorld*>(engine.physics()); }

glm::vec3 PhysicsWorld::gravity() const { return toGlm(bt_->world.getGravity()); }

void PhysicsWorld::setGravity(const glm::vec3& g) {
    bt_->world.setGravity(toBt(g));
    // Bullet passes a new world gravity on to awake bodies only, so the bodies that use gravity
    // are refreshed one by one.
    for (RigidBody* b : bodies_)
        if (b->useGravity_) b->applyGravityFlag();
}

// Membership

RigidBody* PhysicsWorld::nearestBody(const Collider& c) {
    // The search starts at the collider's own object, so a body there wins over one further up.
    // Bodies outside the world are passed over, and the next one above is taken instead.
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (RigidBody* b = t->gameObject().getComponent<RigidBody>(); b && b->inWorld()) return b;
    return nullptr;
}

// All child colliders of one body give the same Bullet object, so two different colliders can
// compare equal here. A collider outside the world gives null.
btCollisionObject* PhysicsWorld::objectOf(const Collider& c) {
    if (c.role_ == Collider::Role::Own) return c.object_.get();
    if (c.role_ == Collider::Role::Child && c.body_) return c.body_->body_.get();
    return nullptr;
}

// A solid collider with a body above it becomes part of that body's shape. A trigger, or a
// collider without a body, gets its own object, and a trigger still records the body it follows. A
// second call does nothing, because the role is already set.
void PhysicsWorld::addCollider(Collider& c) {
    if (c.role_ != Collider::Role::None) return;
    c.world_ = this;
    ++c.serial_;
    RigidBody* b = nearestBody(c);
    if (b && !c.isTrigger_) {
        c.role_ = Collider::Role::Child;
        c.body_ = b;
        // False means the body took no further collider; joinOwn then replaces the Child role set
        // above with Own and keeps the link to the body.
        if (b->addCollider(&c))
            rebuildBody(*b);
        else
            joinOwn(c, b);  // out of the full body's shape: an object of its own that follows the body
    } else {
        joinOwn(c, b);
    }
}

// Undoes addCollider for either role. A child makes its body rebuild without it, while an own
// object only leaves the Bullet world.
void PhysicsWorld::removeCollider(Collider& c) {
    if (c.role_ == Collider::Role::None) {
        c.world_ = nullptr;
        return;
    }
    contacts_.colliderLeft(c);
    forget(c);
    if (c.role_ == Collider::Role::Child) {
        RigidBody* b = c.body_;
        c.role_ = Collider::Role::None;
        c.body_ = nullptr;
        c.childIndex_ = -1;
        if (b) {
            b->removeCollider(&c);
            rebuildBody(*b);
        }
    } else {
        leaveOwn(c);
    }
    c.world_ = nullptr;
}

void PhysicsWorld::joinOwn(Collider& c, RigidBody* follows) {
    // leaveOwn keeps the Bullet object, so a collider that rejoins uses the same one again.
    if (!c.object_) c.object_ = std::make_unique<btCollisionObject>();
    btCollisionObject* o = c.object_.get();
    c.role_ = Collider::Role::Own;
    c.body_ = follows;
    c.applyScale(c.transform().lossyScale());
    o->setCollisionShape(c.shape());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Bullet still finds contacts for such an object but applies no push.
    if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    // Tag, pointer, shape and pose must be in place before addCollisionObject, which computes the
    // box and can run the pair filter at once.
    o->setUserPointer(&c);
    o->setUserIndex(kTagCollider);
    o->setWorldTransform(c.worldPose());
    // Triggers stay awake so they see sleeping bodies; solid statics sleep, which spares
    // Bullet their boxes every step.
    o->forceActivationState(c.isTrigger_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    // The wide group and mask leave the choice of pairs to pairAllowed.
    bt_->world.addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Records the state just sent to Bullet, so syncTransforms skips this collider until its
    // transform changes again.
    c.syncedChange_ = c.transform().changeCount();
    c.ownIndex_ = static_cast<int>(own_.size());
    own_.push_back(&c);
}

// Removes the entry by moving the last one into its slot, so the order of own_ is not kept. With
// A, B, C and A leaving, C goes to slot 0, its ownIndex_ becomes 0, and the list is C, B.
void PhysicsWorld::leaveOwn(Collider& c) {
    bt_->world.removeCollisionObject(c.object_.get());
    std::size_t i = static_cast<std::size_t>(c.ownIndex_);
    if (i < own_.size() && own_[i] == &c) {
        own_[i] = own_.back();
        own_[i]->ownIndex_ = static_cast<int>(i);
        own_.pop_back();
    }
    // This has to follow the swap: when c is itself the last entry, the swap writes its old index
    // back.
    c.ownIndex_ = -1;
    c.role_ = Collider::Role::None;
    c.body_ = nullptr;
}

// Brings a body into the world and takes over the colliders below it that have no nearer body. The
// Bullet body is made on the first call and reused later.
void PhysicsWorld::addBody(RigidBody& b) {
    if (b.world_) return;
    if (!b.body_) {
        b.empty_ = std::make_unique<btEmptyShape>();
        // The mass of 1 only holds until rebuildBody applies the real mass properties. No motion
        // state is given, so poses are copied by hand in both directions.
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.empty_.get());
        b.body_ = std::make_unique<btRigidBody>(info);
        b.body_->setUserPointer(&b);
        b.body_->setUserIndex(kTagBody);
    }
    // nearestBody accepts only bodies that are in the world, so this is set before the search
    // below.
    b.world_ = this;
    b.colliderCount_ = 0;
    b.pendingForce_ = glm::vec3(0.0f);
    b.pendingTorque_ = glm::vec3(0.0f);
    b.bodyIndex_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&b);

    // Colliders below that joined before this body (as statics or parts of a body further
    // up) move into it.
    rejoin_.clear();
    std::vector<Collider*>& found = rejoin_;
    b.gameObject().getComponentsInChildren<Collider>(found);
    // Compacts the list in place: if B of A, B, C belongs to a nearer body, C moves to slot 1 and
    // the list shrinks to two.
    std::size_t keep = 0;
    for (Collider* c : found)
        if (c->inWorld() && nearestBody(*c) == &b) found[keep++] = c;
    found.resize(keep);

    // A reused Bullet body may still hold speed from its last stay.
    b.body_->setLinearVelocity(btVector3(0, 0, 0));
    b.body_->setAngularVelocity(btVector3(0, 0, 0));
    rebuildBody(b);  // puts it into Bullet, shapeless for now
    for (std::size_t i = 0; i < found.size(); ++i) {
        Collider* c = found[i];
        // Removing first takes the collider out of its old body or the static list; addCollider
        // then finds this body as the nearest.
        removeCollider(*c);
        addCollider(*c);
    }
    // Stored velocity goes in last, once rebuildBody has set the axis factors. An axis with factor
    // 0 gets no speed: (3, 4, 0) times (1, 0, 1) gives (3, 0, 0). A kinematic body drops the
    // stored values.
    if (!b.isKinematic_) {
        b.body_->setLinearVelocity(toBt(b.storedVelocity_) * b.body_->getLinearFactor());
        b.body_->setAngularVelocity(toBt(b.storedAngularVelocity_) * b.body_->getAngularFactor());
    }
    b.storedVelocity_ = glm::vec3(0.0f);
    b.storedAngularVelocity_ = glm::vec3(0.0f);
}

// Works in two passes over rejoin_: everything attached to the body leaves, then what is still
// active joins again without it. No call in between may refill rejoin_, since the second pass
// reads the same list.
void PhysicsWorld::removeBody(RigidBody& b) {
    if (!b.world_) return;
    // Its colliders and the triggers that follow it leave with it ...
    rejoin_.clear();
    for (Collider* c : b.colliders()) rejoin_.push_back(c);
    // Collected before any of them leaves, because leaveOwn reorders own_ and a loop over it would
    // skip entries. This also picks up solid colliders that did not fit into the body.
    for (Collider* c : own_)
        if (c->body_ == &b) rejoin_.push_back(c);
    std::size_t n = rejoin_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Collider* c = rejoin_[i];
        contacts_.colliderLeft(*c);
        forget(*c);
        if (c->role_ == Collider::Role::Child) {
            // The fields are reset directly, without a rebuild for each child, because the whole
            // body is going and its count drops to zero below.
            c->role_ = Collider::Role::None;
            c->body_ = nullptr;
            c->childIndex_ = -1;
            c->world_ = nullptr;
        } else {
            leaveOwn(*c);
            c->world_ = nullptr;
        }
    }
    b.colliderCount_ = 0;
    bt_->world.removeRigidBody(b.body_.get());
    std::size_t i = static_cast<std::size_t>(b.bodyIndex_);
    if (i < bodies_.size() && bodies_[i] == &b) {
        bodies_[i] = bodies_.back();
        bodies_[i]->bodyIndex_ = static_cast<int>(i);
        bodies_.pop_back();
    }
    b.bodyIndex_ = -1;
    b.world_ = nullptr;
    b.pendingForce_ = glm::vec3(0.0f);
    b.pendingTorque_ = glm::vec3(0.0f);
    b.storedVelocity_ = glm::vec3(0.0f);  // a pooled object comes back at rest
    b.storedAngularVelocity_ = glm::vec3(0.0f);
    // The largest 64-bit value stands for "not synced".
    b.syncedChange_ = ~0ull;
    // ... and, when only the body went (its object stays), come back as statics or
    // as parts of a body further up.
    if (!b.gameObject().activeInHierarchy()) return;
    for (std::size_t k = 0; k < n; ++k) {
        Collider* c = rejoin_[k];
        // The body's world_ is null by now, so nearestBody looks past it to a body further up or
        // finds none.
        if (c->isActiveAndEnabled()) addCollider(*c);
    }
}

void PhysicsWorld::bodyChanged(RigidBody& b) {
    if (b.world_ == this) rebuildBody(b);
}

// Body offset and sweep size derive from the shape, so a changed child rebuilds the whole body. A
// collider with its own object needs nothing from this call.
void PhysicsWorld::shapeChanged(Collider& c) {
    if (c.role_ == Collider::Role::Child && c.body_) rebuildBody(*c.body_);
}

// Takes the body out of Bullet, chooses its shape, derives everything that depends on it and adds
// the body again. Going out and in drops pairs and contacts found with the old shape and runs the
// pair filter anew. It also brings all change counts up to date, so callers can return straight
// after it.
void PhysicsWorld::rebuildBody(RigidBody& b) {
    btRigidBody* body = b.body_.get();
    if (body->isInWorld()) bt_->world.removeRigidBody(body);

    Transform& t = b.transform();
    b.scale_ = t.lossyScale();
    const std::size_t n = b.colliderCount_;
    for (std::size_t i = 0; i < n; ++i) {
        Collider* c = b.colliders_[i];
        // Children are added to the compound in this same order, so the index leads from a Bullet
        // child back to its collider, as colliderOf needs.
        c->childIndex_ = static_cast<int>(i);
        c->applyScale(c->transform().lossyScale());
        c->syncedChange_ = c->transform().changeCount();
    }
    // A lone collider on a child object still takes the compound path, since it has a pose of its
    // own relative to the body.
    b.singleShape_ = n == 1 && &b.colliders_[0]->gameObject() == &b.gameObject();
    btCollisionShape* shape = nullptr;
    if (n == 0) {
        shape = b.empty_.get();
        b.offset_ = glm::vec3(0.0f);
    } else if (b.singleShape_) {
        // One collider on the body's own object: the body sits at the collider's centre.
        shape = b.colliders_[0]->shape();
        b.offset_ = b.colliders_[0]->scaledCenter();
    } else {
        if (!b.compound_) b.compound_ = std::make_unique<btCompoundShape>();
        btCompoundShape* compound = b.compound_.get();
        while (compound->getNumChildShapes() > 0) compound->removeChildShapeByIndex(compound->getNumChildShapes() - 1);
        b.offset_ = glm::vec3(0.0f);
        btTransform inv = b.bodyPose().inverse();
        // Each child is stored relative to the body: with an unrotated body at x = 10 and a
        // collider at x = 12, the child sits at x = 2.
        for (Collider* c : b.colliders()) compound->addChildShape(inv * c->worldPose(), c->shape());
        shape = compound;
    }
    body->setCollisionShape(shape);
    b.applyMassProps();
    b.applyDamping();
    b.applyFactors();

    // Fast bodies sweep a sphere a little smaller than their thinnest part.
    btVector3 mn, mx;
    btTransform id;
    // With no rotation or offset, the box gives the shape's extents in its own axes.
    id.setIdentity();
    shape->getAabb(id, mn, mx);
    btVector3 half = (mx - mn) * 0.5f;
    // The smallest half-size, but at least 0.001 for a body with colliders. Half-sizes of 0.5, 0.2
    // and 0.1 give 0.1 here and a sweep radius of 0.05.
    float inner = n == 0 ? 0.0f : std::max(std::min({half.x(), half.y(), half.z()}), 1e-3f);
    b.sweepRadius_ = inner * kSweepFraction;
    b.sweepWanted_ = !b.isKinematic_ && n > 0;
    // A threshold of 0 switches Bullet's continuous test off, as for kinematic and empty bodies.
    // Otherwise it starts once a step moves the body further than inner.
    body->setCcdMotionThreshold(b.sweepWanted_ ? inner : 0.0f);
    body->setCcdSweptSphereRadius(b.sweepRadius_);

    btTransform pose = b.bodyPose();
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    b.syncedChange_ = t.changeCount();
    bt_->world.addRigidBody(body);
    b.applyGravityFlag();  // adding resets a body's gravity to the world's
    // A kinematic body must not fall asleep, or Bullet would stop tracking its moves.
    if (b.isKinematic_) body->forceActivationState(DISABLE_DEACTIVATION);
    else body->activate(true);
}

// Pairs hold plain pointers to colliders, so they go when either side leaves. That includes a
// collider that addBody or removeBody takes out and adds again: its ignored pairs are gone
// afterwards.
void PhysicsWorld::forget(Collider& c) {
    ignored_.erase(std::remove_if(ignored_.begin(), ignored_.end(), [&](const IgnorePair& p) { return p.a == &c || p.b == &c; }),
                   ignored_.end());
}

void PhysicsWorld::refreshAabb(btCollisionObject& o) { bt_->world.updateSingleAabb(&o); }

// Pair rules

bool PhysicsWorld::pairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    // Brings both kinds of Bullet object into the same terms, so the rules below need not ask
    // which kind they have.
    struct Side {
        bool trigger = false;
        bool dynamic = false;
        const RigidBody* body = nullptr;
        const GameObject* object = nullptr;
        const Collider* collider = nullptr;
    };
    auto side = [](const btCollisionObject* o) {
        Side s;
        if (Collider* c = asCollider(o)) {
            s.trigger = c->isTrigger_;
            s.body = c->body_;
            s.object = &c->gameObject();
            s.collider = c;
        } else if (RigidBody* r = asBody(o)) {
            s.dynamic = !r->isKinematic_;
            s.body = r;
            // A body counts with the layer of its own object, whatever the layers of its child
            // colliders. Queries differ: they test the layer of each collider.
            s.object = &r->gameObject();
        }
        return s;
    };
    Side sa = side(a);
    Side sb = side(b);
    // An object without a known tag pairs with nothing.
    if (!sa.object || !sb.object) return false;
    if (!layersCollide(sa.object->layer(), sb.object->layer())) return false;
    // One trigger is enough to pass this rule, so a trigger can meet a static or kinematic object.
    if (!sa.trigger && !sb.trigger && !sa.dynamic && !sb.dynamic) return false;  // nothing moves by force: no contact
    // This also keeps a trigger from meeting the body it follows.
    if (sa.body && sa.body == sb.body) return false;                              // parts of one body
    if (sa.object == sb.object) return false;                                     // parts of one object
    if (!sa.body && !sb.body && sa.collider && sb.collider && rootOf(*sa.collider) == rootOf(*sb.collider))
        return false;  // parts of one static assembly
    // The comparison is between Bullet objects, not colliders. Ignoring one child collider of a
    // body therefore rules out the whole body against the other side. Colliders outside the world
    // give null and match nothing.
    for (const IgnorePair& p : ignored_) {
        const btCollisionObject* pa = objectOf(*p.a);
        const btCollisionObject* pb = objectOf(*p.b);
        if ((pa == a && pb == b) || (pa == b && pb == a)) return false;
    }
    return true;
}

// childIndex matters only for a body, where it is the position that rebuildBody gave the collider.
Collider* PhysicsWorld::colliderOf(const btCollisionObject* o, int childIndex) {
    if (Collider* c = asCollider(o)) return c;
    if (RigidBody* b = asBody(o)) return b->colliderAt(childIndex);
    return nullptr;
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    // A pair has no order, so both ways round are checked; this also keeps a pair from being
    // listed twice.
    auto it = std::find_if(ignored_.begin(), ignored_.end(),
                           [&](const IgnorePair& p) { return (p.a == &a && p.b == &b) || (p.a == &b && p.b == &a); });
    btCollisionObject* oa = objectOf(a);
    btCollisionObject* ob = objectOf(b);
    // Without two different objects in the broadphase there is no overlap to correct, and the pair
    // is only recorded or erased.
    bool both = oa && ob && oa != ob && oa->getBroadphaseHandle() && ob->getBroadphaseHandle();
    if (ignore) {
        if (it != ignored_.end()) return;
        ignored_.push_back({&a, &b});
        if (both) {
            btOverlappingPairCache* cache = bt_->world.getPairCache();
            // Bullet asks the filter only when a pair is added, so an overlap already in the cache
            // has to be taken out here.
            cache->removeOverlappingPair(oa->getBroadphaseHandle(), ob->getBroadphaseHandle(), &bt_->dispatcher);
        }
        contacts_.pairIgnored(a, b);
    } else {
        if (it == ignored_.end()) return;
        ignored_.erase(it);
        if (both) {
            btBroadphaseProxy* pa = oa->getBroadphaseHandle();
            btBroadphaseProxy* pb = ob->getBroadphaseHandle();
            // Boxes that already overlap may not be reported again while they rest, so the pair is
            // put back by hand. Ranges 0 to 2 and 1 to 3 overlap on an axis, and touching ends
            // count; all three axes must agree.
            bool overlap = pa->m_aabbMin.x() <= pb->m_aabbMax.x() && pb->m_aabbMin.x() <= pa->m_aabbMax.x() &&
                           pa->m_aabbMin.y() <= pb->m_aabbMax.y() && pb->m_aabbMin.y() <= pa->m_aabbMax.y() &&
                           pa->m_aabbMin.z() <= pb->m_aabbMax.z() && pb->m_aabbMin.z() <= pa->m_aabbMax.z();
            if (overlap) bt_->world.getPairCache()->addOverlappingPair(pa, pb);  // the filter has the last word
        }
    }
}

// The change is written to both layers' masks, so layersCollide can read just one of them. For
// layers 3 and 8, bit 8 changes in mask 3 and bit 3 in mask 8.
void PhysicsWorld::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
        Log::error("PHYSICS: layers " + std::to_string(layerA) + " and " + std::to_string(layerB) +
                   " out of range 0.." + std::to_string(kLayerCount - 1) + "; nothing changed");
        return;
    }
    const std::uint32_t a = 1u << layerA, b = 1u << layerB;
    if (ignore) {
        layerMasks_[static_cast<std::size_t>(layerA)] &= ~b;
        layerMasks_[static_cast<std::size_t>(layerB)] &= ~a;
    } else {
        layerMasks_[static_cast<std::size_t>(layerA)] |= b;
        layerMasks_[static_cast<std::size_t>(layerB)] |= a;
        // Allowing adds no pairs here; they come from the broadphase when it next finds the
        // overlap.
        return;
    }
    // Overlaps already found are dropped (set the layers before play: contacts
    // already reported get no exit).
    btOverlappingPairCache* cache = bt_->world.getPairCache();
    btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
    // Runs from the end because removal moves the last pair into the freed slot; that pair has
    // been checked already.
    for (int i = pairs.size(); i-- > 0;) {
        const btBroadphasePair& p = pairs[i];
        if (!pairAllowed(objectOfProxy(p.m_pProxy0), objectOfProxy(p.m_pProxy1)))
            cache->removeOverlappingPair(p.m_pProxy0, p.m_pProxy1, &bt_->dispatcher);
    }
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const {
    // A layer outside 0..31 has no mask and collides with everything, which also keeps the shift
    // below in range.
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return true;
    return (layerMasks_[static_cast<std::size_t>(layerA)] & (1u << layerB)) != 0;
}

bool PhysicsWorld::isIgnoring(const Collider& a, const Collider& b) const {
    // Looks for exactly these two colliders, while pairAllowed applies an ignored pair to whole
    // bodies.
    return std::any_of(ignored_.begin(), ignored_.end(),
                       [&](const IgnorePair& p) { return (p.a == &a && p.b == &b) || (p.a == &b && p.b == &a); });
}

// Transforms

void PhysicsWorld::syncOwn(Collider& c) {
    Transform& t = c.transform();
    glm::vec3 scale = t.lossyScale();
    if (scale != c.shapeScale_) c.applyScale(scale);
    btCollisionObject* o = c.object_.get();
    o->setWorldTransform(c.worldPose());
    // Forced box updates are off and solid statics sleep, so without this call Bullet would go on
    // searching at the old place.
    bt_->world.updateSingleAabb(o);
    c.syncedChange_ = t.changeCount();
}

// First carries over a move of the body itself, then moves of child colliders relative to it. A
// change of scale in either part ends in a full rebuild.
void PhysicsWorld::syncBody(RigidBody& b) {
    Transform& t = b.transform();
    btRigidBody* body = b.body_.get();
    if (t.changeCount() != b.syncedChange_) {
        glm::vec3 scale = t.lossyScale();
        if (scale != b.scale_) {
            rebuildBody(b);  // scale reaches shapes, offsets and inertia
            return;
        }
        btTransform pose = b.bodyPose();
        body->setWorldTransform(pose);
        // For a kinematic body the interpolation pose stays behind, and Bullet derives its
        // velocity from the gap at the next step: 0.1 m in a step of 0.02 s gives 5 m/s.
        if (!b.isKinematic_) {
            // A dynamic body moved by code is teleported; its velocity stays.
            body->setInterpolationWorldTransform(pose);
            body->activate(true);
        }
        bt_->world.updateSingleAabb(body);
        b.syncedChange_ = t.changeCount();
    }
    // The only collider shares the body's object and transform, so the sync above covers it.
    if (b.singleShape_) {
        b.colliders_[0]->syncedChange_ = b.syncedChange_;
        return;
    }
    // Colliders on children may have moved relative to the body.
    btCompoundShape* compound = b.compound_.get();
    if (!compound || b.colliderCount_ == 0) return;
    btTransform inv;
    bool haveInv = false;
    for (std::size_t i = 0; i < b.colliderCount_; ++i) {
        Collider* c = b.colliders_[i];
        Transform& ct = c->transform();
        if (ct.changeCount() == c->syncedChange_) continue;
        c->syncedChange_ = ct.changeCount();
        if (ct.lossyScale() != c->shapeScale_) {
            rebuildBody(b);
            return;
        }
        // The inverse is worked out at most once, and only if some child has changed.
        if (!haveInv) {
            inv = b.bodyPose().inverse();
            haveInv = true;
        }
        btTransform local = inv * c->worldPose();
        const btTransform& old = compound->getChildTransform(static_cast<int>(i));
        // A changed count need not mean a move relative to the body, so the compound is touched
        // only for a real difference: more than 0.00001 units, or a turn. The absolute value is
        // there because q and -q are the same rotation.
        if ((local.getOrigin() - old.getOrigin()).length2() > 1e-10f ||
            std::abs(local.getRotation().dot(old.getRotation())) < 1.0f - 1e-7f) {
            // true makes the compound recompute its own bounds, which the box update after it
            // reads.
            compound->updateChildTransform(static_cast<int>(i), local, true);
            bt_->world.updateSingleAabb(body);
        }
    }
}

// Runs before each step and each search, so unchanged colliders and bodies are passed over by
// comparing change counts.
void PhysicsWorld::syncTransforms() {
    for (std::size_t i = 0; i < own_.size(); ++i) {
        Collider* c = own_[i];
        if (c->transform().changeCount() != c->syncedChange_) syncOwn(*c);
    }
    for (std::size_t i = 0; i < bodies_.size(); ++i) syncBody(*bodies_[i]);
}

// The step

void PhysicsWorld::step(float dt) {
    lastStep_ = dt;
    syncTransforms();
    for (RigidBody* b : bodies_) {
        if (b->isKinematic_) continue;
        btRigidBody* body = b->body_.get();
        b->applyPendingForces();
        // Saved before the solver alters it, so a touch carries the speed of approach: a ball that
        // arrives at 10 m/s and stops is still reported with 10. The position is the start point
        // for sweepTriggers.
        b->velocityBeforeStep_ = toGlm(body->getLinearVelocity());
        b->positionBeforeStep_ = toGlm(body->getWorldTransform().getOrigin());
    }
    // The engine owns the fixed step: exactly one Bullet step of dt, no sub-stepping.
    bt_->world.stepSimulation(dt, 0, dt);
    // A sleeping body has not moved, and a kinematic one takes its pose from its transform, so
    // neither is written back.
    for (RigidBody* b : bodies_)
        if (!b->isKinematic_ && b->body_->isActive()) b->writeBack();
    gatherContacts();
}

// Finds triggers that a fast body passed between two steps. It sweeps a sphere along the straight
// line from the position before the step to the one after and adds a touch for each trigger on the
// way.
void PhysicsWorld::sweepTriggers() {
    struct Sweep : btCollisionWorld::ConvexResultCallback {
        PhysicsWorld* world = nullptr;
        const btCollisionObject* self = nullptr;
        Collider* selfCollider = nullptr;
        glm::vec3 velocity{0.0f};
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const btCollisionObject* o = objectOfProxy(proxy);
            Collider* c = asCollider(o);
            return c && c->isTrigger_ && o != self && world->pairAllowed(self, o);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
            // A sweep gives no contact point, hence the null, and the trigger is taken to be at
            // rest.
            if (Collider* c = asCollider(r.m_hitCollisionObject))
                world->contacts_.addTouch(selfCollider, c, nullptr, velocity, glm::vec3(0.0f));
            return m_closestHitFraction;  // keep the full sweep: every trigger on the way counts
        }
    };
    for (RigidBody* b : bodies_) {
        if (!b->sweepWanted_ || b->colliderCount_ == 0) continue;
        btRigidBody* body = b->body_.get();
        if (!body->isActive()) continue;
        btVector3 from = toBt(b->positionBeforeStep_);
        btVector3 to = body->getWorldTransform().getOrigin();
        // Compares squares to spare a root. With a sweep radius of 0.05, only a move of more than
        // 0.1 in one step is swept.
        if ((to - from).length2() <= b->sweepRadius_ * b->sweepRadius_ * 4.0f) continue;  // slow: the discrete test sees it
        btSphereShape sphere(b->sweepRadius_);
        btTransform tf(btQuaternion::getIdentity(), from);
        btTransform tt(btQuaternion::getIdentity(), to);
        Sweep cb;
        cb.world = this;
        cb.self = body;
        // The first collider stands for the whole body, since the sphere belongs to no single
        // part.
        cb.selfCollider = b->colliders_[0];
        cb.velocity = b->velocityBeforeStep_;
        bt_->world.convexSweepTest(&sphere, tf, tt, cb);
    }
}

// Reports the touches of this step to contacts_, between beginStep and finishStep. Both sources,
// Bullet's manifolds and the trigger sweep, must come before finishStep.
void PhysicsWorld::gatherContacts() {
    contacts_.beginStep(lastStep_);
    auto velocityOf = [](const btCollisionObject* o) {
        // A kinematic body has no saved velocity from step, so Bullet's derived one is used.
        // Colliders without a body count as at rest.
        if (RigidBody* b = asBody(o)) return b->isKinematic_ ? toGlm(b->body_->getLinearVelocity()) : b->velocityBeforeStep_;
        return glm::vec3(0.0f);
    };
    btCollisionDispatcher& d = bt_->dispatcher;
    const int manifolds = d.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        // Bullet keeps a manifold while the boxes overlap, even if the shapes do not touch.
        if (n == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        glm::vec3 v0 = velocityOf(o0);
        glm::vec3 v1 = velocityOf(o1);
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            // Within a compound the index names the child, so different points of one manifold can
            // belong to different colliders.
            Collider* a = colliderOf(o0, p.m_index0);
            Collider* b = colliderOf(o1, p.m_index1);
            if (!a || !b || a == b) continue;
            ContactTracker::Point pt;
            pt.onA = toGlm(p.getPositionWorldOnA());
            pt.onB = toGlm(p.getPositionWorldOnB());
            pt.normalOnB = toGlm(p.m_normalWorldOnB);
            pt.distance = p.getDistance();
            contacts_.addTouch(a, b, &pt, v0, v1);
        }
    }
    sweepTriggers();
    contacts_.finishStep();
}

void PhysicsWorld::dispatchContacts() { contacts_.dispatch(); }

// Queries

namespace {

// Filters in two stages: mayHit sorts out whole Bullet objects before the exact test, and resolve
// checks the collider that was really hit.
struct QueryFilter {
    std::uint32_t mask = kAllLayers;
    QueryTriggers triggers = QueryTriggers::Collide;

    bool mayHit(const btCollisionObject* o) const {
        if (Collider* c = asCollider(o)) return accepts(*c);
        return asBody(o) != nullptr;  // its colliders are checked one by one
    }
    bool accepts(const Collider& c) const {
        if (triggers == QueryTriggers::Ignore && c.isTrigger()) return false;
        return layerInMask(c.gameObject().layer(), mask);
    }
    Collider* resolve(const btCollisionObject* o, int childIndex) const {
        Collider* c = PhysicsWorld::colliderOf(o, childIndex);
        return c && accepts(*c) ? c : nullptr;
    }
};

// Collects ray hits in one of two ways: with all set, every accepted hit goes into the list;
// without it, closest holds the nearest so far.
struct RayCallback : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    btVector3 from;
    btVector3 to;
    float length = 0.0f;
    std::vector<RaycastHit>* all = nullptr;  // every hit, or only the closest in `closest`
    RaycastHit closest;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.mayHit(objectOfProxy(proxy)); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound Bullet passes the child index in m_triangleIndex; without shape info
        // there is no child to name.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = filter.resolve(r.m_collisionObject, child);
        // An unchanged fraction lets the ray go on, so a rejected collider does not hide those
        // behind it.
        if (!c) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        hit.collider = c;
        hit.rigidBody = c->attachedRigidBody();
        // The fraction runs from 0 at from to 1 at to: 0.25 on a ray of 10 units is a hit at
        // distance 2.5.
        hit.point = toGlm(from.lerp(to, r.m_hitFraction));
        hit.normal = toGlm(n.length2() > 0 ? n.normalized() : n);
        hit.distance = r.m_hitFraction * length;
        m_collisionObject = r.m_collisionObject;
        if (all) {
            all->push_back(hit);
            return m_closestHitFraction;  // keep the whole ray
        }
        closest = hit;
        // Lowering the limit makes Bullet skip everything farther away, so a later result can only
        // be nearer.
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

}  // namespace

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask, QueryTriggers triggers) {
    float len = glm::length(direction);
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // values.
    if (!(len > 0.0f) || !(maxDistance > 0.0f)) return false;
    // The direction need not have unit length: (0, 0, 2) with maxDistance 5 ends 5 units away, not
    // 10.
    return linecast(origin, origin + direction / len * std::min(maxDistance, kMaxRayDistance), hit, layerMask, triggers);
}

bool PhysicsWorld::linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit, std::uint32_t layerMask,
                            QueryTriggers triggers) {
    syncTransforms();
    RayCallback cb;
    cb.filter = {layerMask, triggers};
    cb.from = toBt(start);
    cb.to = toBt(end);
    cb.length = glm::length(end - start);
    if (!(cb.length > 0.0f)) return false;
    bt_->world.rayTest(cb.from, cb.to, cb);
    // hit is written only on success, so after false it still holds what the caller put there.
    if (!cb.closest.collider) return false;
    hit = cb.closest;
    return true;
}

std::size_t PhysicsWorld::raycastAll(const glm::vec3& origin, const glm::vec3& direction, std::vector<RaycastHit>& out,
                                     float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) {
    out.clear();
    float len = glm::length(direction);
    if (!(len > 0.0f) || !(maxDistance > 0.0f)) return 0;
    syncTransforms();
    RayCallback cb;
    cb.filter = {layerMask, triggers};
    cb.from = toBt(origin);
    cb.length = std::min(maxDistance, kMaxRayDistance);
    cb.to = toBt(origin + direction / len * cb.length);
    cb.all = &out;
    bt_->world.rayTest(cb.from, cb.to, cb);
    // Bullet reports hits in the order it visits objects, not by distance.
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out.size();
}

// Tests a temporary sphere that is not added to the world against the objects near it, and lists
// each accepted collider once.
std::size_t PhysicsWorld::overlapSphere(const glm::vec3& centre, float radius, std::vector<Collider*>& out,
                                        std::uint32_t layerMask, QueryTriggers triggers) {
    out.clear();
    if (!(radius > 0.0f)) return 0;
    syncTransforms();
    struct Overlap : btCollisionWorld::ContactResultCallback {
        QueryFilter filter;
        const btCollisionObject* probe = nullptr;
        std::vector<Collider*>* out = nullptr;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const btCollisionObject* o = objectOfProxy(proxy);
            return o != probe && filter.mayHit(o);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            // The distance is negative when the shapes overlap, so this drops only surfaces more
            // than 0.001 apart.
            if (cp.getDistance() > kOverlapSlop) return 0;
            // Bullet may hand over the sphere as either side, so the other object and its child
            // index are picked to match.
            bool probeFirst = w0->getCollisionObject() == probe;
            const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
            Collider* c = filter.resolve(other, probeFirst ? index1 : index0);
            // One collider can yield several contact points, hence the search before adding.
            if (c && std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
            return 0;
        }
    };
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));
    Overlap cb;
    cb.filter = {layerMask, triggers};
    cb.probe = &probe;
    cb.out = &out;
    // Without this allowance Bullet would not report surfaces that are close but do not yet touch.
    cb.m_closestDistanceThreshold = kOverlapSlop;
    bt_->world.contactTest(&probe, cb);
    return out.size();
}

}  // namespace gr
