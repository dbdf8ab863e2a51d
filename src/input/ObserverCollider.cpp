/*
 * Gives an object a touchable box and decides whether a point or ray hit counts as touching it.
 * The collider adds itself to the dispatcher in its first frame and tells it when it is destroyed;
 * in between, the dispatcher calls the two HitTest forms. The box is worked out anew from the
 * transform for each point test, so a moving object needs no update call.
 */
#include "input/ObserverCollider.h"

#include <glm/common.hpp>

#include "input/DragObserver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Renderer.h"

namespace gr {

void ObserverCollider::registerType(TypeRegistry& r) {
    r.add<ObserverCollider>("ObserverCollider")
        .field("ColliderSize", &ObserverCollider::ColliderSize)
        .field("ColliderPos", &ObserverCollider::ColliderPos);
}

void ObserverCollider::OnFocusOn(ObserverTouch& touch) {
    // Set before the event, so listeners already see the new focus state.
    hasFocus = true;
    FocusOn.raise(touch);
}

void ObserverCollider::OnFocusOff(ObserverTouch& touch) {
    hasFocus = false;
    FocusOff.raise(touch);
}

// Falls back to the live transform, so it works before onCreate has filled the cache.
Transform* ObserverCollider::Trans() const { return trans ? trans : &transform(); }

void ObserverCollider::UpdateInit() { trans = &transform(); }

void ObserverCollider::onCreate() {
    ren = gameObject().getComponent<Renderer>();
    trans = &transform();
}

void ObserverCollider::onFirstFrame() {
    // Registered once in its life; only RemoveClient (or destruction) takes it off.
    if (DragObserver* d = DragObserver::Instance()) d->AddClient(this);
}

void ObserverCollider::onDestroy() {
    // No dangling entry: the dispatcher forgets this collider before its next hit test.
    if (DragObserver* d = DragObserver::InstanceOrNull()) d->colliderDestroyed(*this);
}

void ObserverCollider::AuthoringSetup() {
    animation2D = gameObject().getComponent("Animation2D");
    ren = gameObject().getComponent<Renderer>();
    trans = &transform();
    if (animation2D) UpdateCollider();
}

void ObserverCollider::UpdateCollider() {
    ren = gameObject().getComponent<Renderer>();  // the cached one may have been removed since
    // Without a renderer the stored box is left as it was.
    if (!ren) {
        Log::error("INPUT: [" + gameObject().path() + "] ObserverCollider has no renderer to measure its box from");
        return;
    }
    const Bounds world = ren->bounds();
    ColliderPos = Trans()->inverseTransformPoint(world.center);
    ColliderSize = world.size();
}

ObserverCollider::Box ObserverCollider::RecalculateBounds() {
    const Transform* t = Trans();
    const glm::vec3 scale = t->localScale();
    // For position x 10, ColliderPos x 1 and scale x 2, the centre is at x 12.
    bounds.center = t->position() + ColliderPos * scale;
    // A mirrored object (negative scale) keeps its box: only the size's magnitude counts.
    bounds.size = glm::abs(ColliderSize * scale);
    return bounds;
}

bool ObserverCollider::HitTest(const glm::vec3& p) {
    // Colliders stay registered while disabled, so they have to refuse hits themselves.
    if (!isActiveAndEnabled()) return false;
    const Box b = RecalculateBounds();
    const glm::vec3 mn = b.min(), mx = b.max();
    rcBounds = {mn.x, mn.y, mx.x, mx.y};
    // Half open, so of two boxes sharing an edge only one takes a point on it. Depth is ignored.
    return p.x >= rcBounds.xMin && p.x < rcBounds.xMax && p.y >= rcBounds.yMin && p.y < rcBounds.yMax;
}

// The ray has already settled the geometry, so only the active state is left to check.
bool ObserverCollider::HitTest(const RaycastHit&) const { return isActiveAndEnabled(); }

}  // namespace gr
