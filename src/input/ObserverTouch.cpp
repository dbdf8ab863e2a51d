#include "input/ObserverTouch.h"

#include "input/DragObserver.h"
#include "input/ObserverCollider.h"
#include "platform/core/Engine.h"

namespace gr {

void ObserverTouch::raise(TouchEvent& event) {
    if (event.empty()) return;
    // A throwing handler is logged and the touch goes on: the slot must still
    // reach its touch-up, or it would stay taken for good.
    if (Observer)
        Observer->gameObject().engine().guard(*Observer, "touch event", [&] { event.raise(*this); });
    else
        event.raise(*this);
}

void ObserverTouch::notifyGroup(bool start) {
    if (!MultiTouch || !Observer || MultiTouchId < 0 || MultiTouchId >= kObserverTouchSlots) return;
    ObserverMultiTouch& group = Observer->MultiTouches[static_cast<std::size_t>(MultiTouchId)];
    if (start)
        group.BeginMultiTouch(TouchId);
    else
        group.MultiTouch(TouchId);
}

void ObserverTouch::BeginTouch(const Touch& touch, int systemTouchId, const glm::vec3& startPos, ObserverCollider* collider,
                               const RaycastHit& hit, bool isPhysics) {
    Running = true;
    AllowManyTouches = false;
    FingerId = touch.fingerId;
    SystemTouchId = systemTouchId;
    CurrentState = FingerState::FingerDown;
    IsPhysics = isPhysics;
    TouchCollider = collider;
    StartPos = LastPos = startPos;
    Hit = hit;
    MultiTouch = false;
    SendMessagesWhileMultiTouch = true;
    colliderGone_ = false;

    // The client's chance to form a group that takes this touch in. Called
    // through a copy: it may replace itself.
    if (Observer && Observer->DispatchDelegate) {
        MultiTouchDispatchDelegate dispatch = Observer->DispatchDelegate;
        Observer->gameObject().engine().guard(*Observer, "DispatchDelegate", [&] { dispatch(); });
    }

    if (toNoCollider()) {
        if (Observer) raise(Observer->NCTouchDown);
    } else {
        raise(TouchCollider->TouchDown);
    }
    notifyGroup(true);
}

void ObserverTouch::MoveTouch(int systemTouchId, const glm::vec3& pos) {
    LastPos = pos;
    SystemTouchId = systemTouchId;
    const bool moving = CurrentState == FingerState::FingerMove;
    CurrentState = FingerState::FingerMove;
    if (!colliderGone_) {
        if (toNoCollider()) {
            if (Observer) raise(moving ? Observer->NCMoving : Observer->NCBeginMove);
        } else {
            raise(moving ? TouchCollider->Moving : TouchCollider->BeginMove);
        }
    }
    notifyGroup(false);
}

void ObserverTouch::EndTouch(int systemTouchId, const glm::vec3& pos) {
    SystemTouchId = systemTouchId;
    LastPos = pos;
    // During the events the slot still runs and keeps the state it had.
    if (SendMessage() && !colliderGone_) {
        const bool moved = CurrentState == FingerState::FingerMove;
        if (TouchCollider) {
            if (moved) raise(TouchCollider->EndMove);
            raise(TouchCollider->TouchUp);
        } else if (Observer) {
            if (moved) raise(Observer->NCEndMove);
            raise(Observer->NCTouchUp);
        }
    }
    CurrentState = FingerState::Ended;
    notifyGroup(false);
    Running = false;
}

}  // namespace gr
