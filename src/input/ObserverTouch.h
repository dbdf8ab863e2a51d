#pragma once
// One touch slot of the dispatcher (DragObserver): the record of the finger
// that holds it, handed to every touch event. The dispatcher makes eight of
// them once and reuses them; slot i keeps TouchId i for its whole life. A
// listener that keeps the record beyond the event sees it change when the slot
// is reused by a later finger.
//
// A slot's life: touch-down (FingerDown), moves (FingerMove), touch-up (Ended).
// Every event of the finger goes to the collider it landed on; a finger that
// landed on nothing goes to the dispatcher's no-collider events.

#include <any>
#include <array>
#include <cstdint>

#include <glm/vec3.hpp>

#include "input/TouchEvent.h"
#include "platform/core/Fields.h"
#include "platform/input/Input.h"
#include "platform/physics/RaycastHit.h"

namespace gr {

class DragObserver;
class ObserverCollider;

// Touch slots and multi-touch groups a dispatcher holds: more fingers than a
// player uses at once on the run's two buttons, and what phones report.
inline constexpr int kObserverTouchSlots = 8;

enum class FingerState : std::int32_t { Disabled = -1, Idle = 0, FingerDown = 1, Ended = 2, FingerMove = 3 };
constexpr auto enumMembers(FingerState*) {
    return std::array{EnumMember{"Disabled", -1}, EnumMember{"Idle", 0}, EnumMember{"FingerDown", 1}, EnumMember{"Ended", 2},
                      EnumMember{"FingerMove", 3}};
}

class ObserverTouch {
public:
    bool Running = false;                 // a finger that is down holds the slot
    int FingerId = 0;                     // the platform's finger id (0 for the mouse)
    int SystemTouchId = -1;               // index in the platform's touch list of the latest frame; -1 for the mouse
    int MultiTouchId = -1;                // the group it was last put into; -1 before any
    int TouchId = 0;                      // the slot's own index
    glm::vec3 StartPos{0.0f};             // world position where the finger went down
    glm::vec3 LastPos{0.0f};              // latest world position
    ObserverCollider* TouchCollider = nullptr;  // kept until the slot is reused, so still set during and after touch-up
    FingerState CurrentState = FingerState::Idle;
    bool MultiTouch = false;              // a member of a running group
    bool SendMessagesWhileMultiTouch = true;
    bool AllowManyTouches = false;        // further fingers may land on the same collider while this one is down
    DragObserver* Observer = nullptr;
    RaycastHit Hit;                       // the dispatcher's last physics hit when the finger went down
    bool IsPhysics = false;               // the collider was found by the physics ray
    std::any UserData;                    // the client's; the dispatcher never touches it

    // Whether the touch raises events at touch-up: not a group member, or told to go on while one.
    bool SendMessage() const { return !MultiTouch || SendMessagesWhileMultiTouch; }

    // Called by the dispatcher only.
    void BeginTouch(const Touch& touch, int systemTouchId, const glm::vec3& startPos, ObserverCollider* collider,
                    const RaycastHit& hit, bool isPhysics);
    void MoveTouch(int systemTouchId, const glm::vec3& pos);
    void EndTouch(int systemTouchId, const glm::vec3& pos);

private:
    friend class DragObserver;

    // Touch-down and moves raise no-collider events when the touch has no
    // collider or is a group member that was told to keep quiet.
    bool toNoCollider() const { return !TouchCollider || (MultiTouch && !SendMessagesWhileMultiTouch); }
    void raise(TouchEvent& event);
    void notifyGroup(bool start);

    // The collider this finger landed on was destroyed while the finger was
    // down: the rest of the finger's life raises nothing (there is no one left
    // to hear it, and the no-collider listeners never saw it go down).
    bool colliderGone_ = false;
};

}  // namespace gr
