#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace gr {

namespace {

// Calls f on every enabled component of o, counting first: a callback may add
// components, and one that deactivates the object stops the walk.
template <class F>
void callComponents(GameObject& o, const char* hook, F&& f) {
    const auto& comps = o.components();
    const std::size_t n = comps.size();
    for (std::size_t i = 0; i < n && i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!c->isActiveAndEnabled()) continue;
        o.engine().guard(*c, hook, [&] { f(*c); });
        if (!o.activeInHierarchy()) break;
    }
}

// A contact is heard by the collider's object and, when the collider sits on a
// child of its body, by the body's object too.
template <class F>
void callSide(Collider& self, const char* hook, F&& f) {
    GameObject& o = self.gameObject();
    callComponents(o, hook, f);
    RigidBody* b = self.attachedRigidBody();
    if (b && &b->gameObject() != &o && b->gameObject().activeInHierarchy()) callComponents(b->gameObject(), hook, f);
}

ContactTracker::Point flipped(const ContactTracker::Point& p) {
    ContactTracker::Point q;
    q.onA = p.onB;
    q.onB = p.onA;
    q.normalOnB = -p.normalOnB;
    q.distance = p.distance;
    return q;
}

// Overlapping surfaces meet between their deepest points; a gap about to
// close meets on the surface of the side that moves less along the normal.
glm::vec3 meetingPoint(const ContactTracker::Point& p, const glm::vec3& va, const glm::vec3& vb) {
    if (p.distance <= 0.0f) return (p.onA + p.onB) * 0.5f;
    float speedA = std::abs(glm::dot(va, p.normalOnB));
    float speedB = std::abs(glm::dot(vb, p.normalOnB));
    return speedA >= speedB ? p.onB : p.onA;
}

}  // namespace

ContactTracker::ContactTracker() {
    touches_.reserve(kReservedPairs);
    records_.reserve(kReservedPairs);
    nextRecords_.reserve(kReservedPairs);
    events_.reserve(kReservedEvents);
    pendingExits_.reserve(kReservedEvents);
    flushing_.reserve(kReservedEvents);
}

std::uint64_t ContactTracker::keyOf(const Collider* a, const Collider* b) {
    std::uint32_t x = a->id_, y = b->id_;
    if (x > y) std::swap(x, y);
    return (static_cast<std::uint64_t>(x) << 32) | y;
}

// Gathering

void ContactTracker::beginStep(float dt) {
    touches_.clear();
    dt_ = dt;
}

void ContactTracker::addTouch(Collider* a, Collider* b, const Point* point, const glm::vec3& velocityA,
                              const glm::vec3& velocityB) {
    Point p;
    glm::vec3 va = velocityA, vb = velocityB;
    if (point) p = *point;
    if (a->id_ > b->id_) {  // pairs are kept in key order: a has the lower id
        std::swap(a, b);
        std::swap(va, vb);
        if (point) p = flipped(p);
    }
    std::uint64_t key = keyOf(a, b);
    // Points of one manifold arrive together: extend the last touch when it is the same pair.
    if (touches_.empty() || touches_.back().key != key) {
        Touch t;
        t.key = key;
        t.a = a;
        t.b = b;
        t.minDistance = std::numeric_limits<float>::max();
        t.velocityA = va;
        t.velocityB = vb;
        t.pointCount = 0;
        touches_.push_back(t);
    }
    Touch& t = touches_.back();
    if (point) {
        // Bullet's solver already answers a gap that this step's approach closes (a fast
        // body's predicted contact): the contact starts now, with the speeds before impact.
        float approach = glm::dot(va - vb, p.normalOnB) * dt_;
        t.minDistance = std::min(t.minDistance, std::min(p.distance, p.distance + approach));
        if (t.pointCount < Collision::kMaxContacts) t.points[static_cast<std::size_t>(t.pointCount++)] = p;
    } else {
        t.minDistance = std::min(t.minDistance, -1.0f);  // a swept pass went right through
    }
}

void ContactTracker::finishStep() {
    // Sort, then fold duplicates (several manifolds or a sweep for one pair) into one touch.
    std::sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
    std::size_t keep = 0;
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        if (keep > 0 && touches_[keep - 1].key == touches_[i].key) {
            Touch& into = touches_[keep - 1];
            const Touch& from = touches_[i];
            into.minDistance = std::min(into.minDistance, from.minDistance);
            for (int k = 0; k < from.pointCount && into.pointCount < Collision::kMaxContacts; ++k)
                into.points[static_cast<std::size_t>(into.pointCount++)] = from.points[static_cast<std::size_t>(k)];
            continue;
        }
        if (keep != i) touches_[keep] = touches_[i];
        ++keep;
    }
    touches_.resize(keep);

    // Merge with last step's pairs: only-old ended, only-new began, both continue.
    nextRecords_.clear();
    events_.clear();
    std::size_t i = 0, j = 0;
    const std::size_t nr = records_.size(), nt = touches_.size();
    while (i < nr || j < nt) {
        if (i < nr && !records_[i].alive) {
            ++i;
            continue;
        }
        if (j == nt || (i < nr && records_[i].key < touches_[j].key)) {
            const Record& r = records_[i++];
            if (r.trigger && r.entered)
                events_.push_back({EventKind::TriggerExit, r.a, r.b, r.a->serial_, r.b->serial_, -1, -1});
        } else if (i == nr || touches_[j].key < records_[i].key) {
            const Touch& t = touches_[j];
            int touchIndex = static_cast<int>(j++);
            if (t.minDistance > kEnterDistance) continue;  // close, not yet touching
            bool trigger = t.a->isTrigger() || t.b->isTrigger();
            int recordIndex = static_cast<int>(nextRecords_.size());
            nextRecords_.push_back({t.key, t.a, t.b, trigger, false, true});
            events_.push_back({trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, t.a, t.b, t.a->serial_,
                               t.b->serial_, recordIndex, touchIndex});
        } else {
            nextRecords_.push_back(records_[i]);
            ++i;
            ++j;
        }
    }
    records_.swap(nextRecords_);
}

// Delivery

void ContactTracker::dispatch() {
    flushExits();  // colliders that left since the last step
    dispatching_ = true;
    const std::size_t n = events_.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Event& e = events_[k];
        if (e.kind == EventKind::TriggerExit) {
            if (e.a->inWorld()) deliverExit(*e.a, *e.b);
            if (e.b->inWorld()) deliverExit(*e.b, *e.a);
        } else {
            deliverEnter(e);
        }
    }
    dispatching_ = false;
    events_.clear();
    flushExits();  // colliders that left during the callbacks above
}

void ContactTracker::deliverEnter(const Event& e) {
    Collider& a = *e.a;
    Collider& b = *e.b;
    auto live = [&] { return a.inWorld() && b.inWorld() && a.serial_ == e.serialA && b.serial_ == e.serialB; };
    if (!live()) return;  // one side left (or left and came back) before its turn
    Record& r = records_[static_cast<std::size_t>(e.record)];
    if (!r.alive) return;
    r.entered = true;  // from here on, leaving owes the partner an exit
    if (e.kind == EventKind::TriggerEnter) {
        callSide(a, "onTriggerEnter", [&](Component& c) { c.onTriggerEnter(b); });
        if (live()) callSide(b, "onTriggerEnter", [&](Component& c) { c.onTriggerEnter(a); });
        return;
    }
    const Touch& t = touches_[static_cast<std::size_t>(e.touch)];
    deliverCollision(a, b, t, true);
    // The meeting happened: the other side hears of it even when the first one
    // left in its callback (a projectile going back to its pool on impact must
    // still hurt what it hit).
    if (b.inWorld() && b.serial_ == e.serialB) deliverCollision(b, a, t, false);
}

void ContactTracker::deliverCollision(Collider& self, Collider& other, const Touch& t, bool selfIsA) {
    Collision col;
    col.collider = &other;
    col.rigidBody = other.attachedRigidBody();
    col.gameObject = &other.gameObject();
    col.relativeVelocity = selfIsA ? t.velocityA - t.velocityB : t.velocityB - t.velocityA;
    col.contactCount = t.pointCount;
    for (int i = 0; i < t.pointCount; ++i) {
        const Point& p = t.points[static_cast<std::size_t>(i)];
        ContactPoint& cp = col.contacts[static_cast<std::size_t>(i)];
        cp.point = meetingPoint(p, t.velocityA, t.velocityB);
        cp.normal = selfIsA ? p.normalOnB : -p.normalOnB;  // out of the other collider, toward this one
        cp.separation = p.distance;
        cp.thisCollider = &self;
        cp.otherCollider = &other;
    }
    callSide(self, "onCollisionEnter", [&](Component& c) { c.onCollisionEnter(col); });
}

void ContactTracker::deliverExit(Collider& self, Collider& other) {
    callSide(self, "onTriggerExit", [&](Component& c) { c.onTriggerExit(other); });
}

void ContactTracker::flushExits() {
    // Exits may make more objects leave, which owe more exits: until none are left.
    while (!pendingExits_.empty()) {
        flushing_.clear();
        flushing_.swap(pendingExits_);
        for (const PendingExit& p : flushing_)
            if (p.receiver->inWorld()) deliverExit(*p.receiver, *p.other);
    }
    flushing_.clear();
}

// Ending contacts

void ContactTracker::endRecord(Record& r, const Collider* leaving) {
    r.alive = false;
    if (!r.trigger || !r.entered) return;
    if (leaving) {
        pendingExits_.push_back({r.a == leaving ? r.b : r.a, const_cast<Collider*>(leaving)});
    } else {
        pendingExits_.push_back({r.a, r.b});
        pendingExits_.push_back({r.b, r.a});
    }
}

void ContactTracker::colliderLeft(Collider& c) {
    for (Record& r : records_)
        if (r.alive && (r.a == &c || r.b == &c)) endRecord(r, &c);
}

void ContactTracker::pairIgnored(Collider& a, Collider& b) {
    std::uint64_t key = keyOf(&a, &b);
    for (Record& r : records_)
        if (r.alive && r.key == key) endRecord(r, nullptr);
}

std::size_t ContactTracker::touchingCount() const {
    return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(), [](const Record& r) { return r.alive; }));
}

bool ContactTracker::touching(const Collider& a, const Collider& b) const {
    std::uint64_t key = keyOf(&a, &b);
    return std::any_of(records_.begin(), records_.end(), [&](const Record& r) { return r.alive && r.key == key; });
}

}  // namespace gr
