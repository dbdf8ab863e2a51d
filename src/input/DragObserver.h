#pragma once
// The scene's one touch dispatcher. Every frame it takes the platform's
// touches (and, on a development host, the mouse), hit-tests each one against
// the registered observer colliders (by their boxes) and, when asked, against
// the physics world (a ray from the camera), keeps one record per finger in
// eight fixed slots, and raises the events of the collider a finger landed on,
// or its own no-collider events when it landed on nothing. Client code may
// bind fingers into multi-touch groups that get one callback for every change
// of a member.
//
// Rules a listener can count on:
// - no movement threshold and no click timing: the first reported movement starts a move;
// - a tap raises TouchDown then TouchUp, never the move events;
// - a second finger on a collider already held goes to the no-collider events
//   unless a handler set the first touch's AllowManyTouches;
// - a ninth finger is ignored from touch-down to touch-up;
// - when the platform reports any touch in a frame, the mouse is not looked at.
//
// The client list: colliders add themselves in their first frame. A collider
// that is destroyed leaves the list at once (before any later hit test), and a
// finger that is holding it when it goes raises nothing more; the list is not
// otherwise pruned.
//
// Scene fields: LayerMask (layer bits hit on both paths; -1 all), Cam (the
// camera that casts rays and converts screen to world at depth 0: an
// orthographic camera for flat buttons), EmulateMouse (ignored off a
// development host), UsePhysics, UseObserverColliders, RayDepth.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "input/IDragObserverHitTest.h"
#include "input/ObserverMultiTouch.h"
#include "input/ObserverTouch.h"
#include "input/TouchEvent.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/input/Input.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"

namespace gr {

class ObserverCollider;
class TypeRegistry;

using MultiTouchDispatchDelegate = std::function<void()>;

class DragObserver : public Component, public IDragObserverHitTest {
public:
    static constexpr int MaxTouchCount = kObserverTouchSlots;   // touch slots and multi-touch groups
    static constexpr int MouseTouchIndex = MaxTouchCount - 1;   // the slot the emulated mouse uses
    static constexpr std::size_t kReservedClients = 64;         // touchable objects of a scene before the list grows
    static constexpr std::size_t kReservedRayHits = 64;         // colliders one touch ray collects before the list grows

    static void registerType(TypeRegistry& registry);

    // The dispatcher of the loaded scenes, found on first use and cached. None,
    // with an error line, when the scenes hold none (searched again next time).
    static DragObserver* Instance();
    // The same without the error line (reports, script targets, clean-up).
    static DragObserver* InstanceOrNull();

    DragObserver();
    ~DragObserver() override;

    // Scene fields
    int LayerMask = -1;
    ComponentRef<Camera> Cam;
    bool EmulateMouse = false;
    bool UsePhysics = false;
    bool UseObserverColliders = true;
    float RayDepth = 300.0f;

    IDragObserverHitTest* HitTestDelegate = this;   // none falls back to the default hit test
    MultiTouchDispatchDelegate DispatchDelegate;    // run at every touch-down, before its events
    TouchEvent NCTouchUp, NCTouchDown, NCBeginMove, NCMoving, NCEndMove;  // touches that landed on no collider

    std::array<ObserverTouch, MaxTouchCount> Touches;
    std::array<ObserverMultiTouch, MaxTouchCount> MultiTouches;

    // Clients
    void AddClient(ObserverCollider* collider);     // once; a second add does nothing
    void RemoveClient(ObserverCollider* collider);
    const std::vector<ObserverCollider*>& ObserverClients() const { return observerClients; }
    int MouseButton() const { return mouseButton; }  // -1 none, 0 left, 1 right

    // Hit tests: position in screen pixels in, world position out.
    ObserverCollider* DefaultHitTest(glm::vec3& position);
    ObserverCollider* HitTest(glm::vec3& position) override { return DefaultHitTest(position); }
    // The physics hit of the last physics hit test that found a collider, and
    // whether the last collider found came from the physics path.
    const RaycastHit& LastHit() const { return lastHit; }
    bool PhysicsHit() const { return physicsHit; }

    // Slot lookups, index order 0..7; -1 when none.
    int GetFirstTouch() const { return GetNextTouch(-1); }
    int GetNextTouch(int startTouch) const;
    int GetFirstNonMultiTouch() const { return GetNextNonMultiTouch(-1); }
    int GetNextNonMultiTouch(int startTouch) const;
    int FindAvailableTouch() const;
    int FindObserverTouch(int fingerId) const;
    int FindObserverTouch(const ObserverCollider* collider) const;
    int FindObserverMultiTouch(int fingerId) const;  // a touch slot index
    int FindAvailableMultiTouch() const;

    // Groups: at most 8 slot indices; none when every group is running (or the indices are bad).
    ObserverMultiTouch* CreateMultiTouch(std::span<const int> touchesIdxs);
    void EndMultiTouch(ObserverMultiTouch& multiTouch) { multiTouch.EndMultiTouch(); }

    void OnNCTouchUp(ObserverTouch& touch) { NCTouchUp.raise(touch); }
    void OnNCTouchDown(ObserverTouch& touch) { NCTouchDown.raise(touch); }
    void OnNCBeginMove(ObserverTouch& touch) { NCBeginMove.raise(touch); }
    void OnNCMoving(ObserverTouch& touch) { NCMoving.raise(touch); }
    void OnNCEndMove(ObserverTouch& touch) { NCEndMove.raise(touch); }

    // "Touches: <running slots>; MultiTouches: <running groups>"
    void DebugLog() const;

    // A collider is going: it leaves the client list, and a finger holding it forgets it.
    void colliderDestroyed(ObserverCollider& collider);
    // Screen position of a touchable object's box centre as the camera sees it,
    // when it is registered, active and in view (the script's tap/press/release).
    std::optional<glm::vec2> screenPositionOf(std::string_view objectName) const;

    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    // Orders colliders by the z of their world position, ascending.
    struct ClientComparer {
        bool operator()(const ObserverCollider* a, const ObserverCollider* b) const;
    };
    // Orders physics hits by the z of their hit point, ascending.
    struct RaycastHitComparer {
        bool operator()(const RaycastHit& a, const RaycastHit& b) const;
    };

    void handleMouse();
    glm::vec3 screenToWorld(const glm::vec2& screen) const;
    ObserverCollider* runHitTest(glm::vec3& position);
    Camera* camera() const;

    static DragObserver* find(bool logMissing);
    static inline DragObserver* instance = nullptr;

    std::vector<ObserverCollider*> observerClients;
    ClientComparer comparer;
    RaycastHitComparer raycastHitComparer;
    RaycastHit lastHit;
    bool physicsHit = false;
    Touch virtualMouseTouch{};
    int mouseButton = -1;
    ObserverTouch* mouseTouch = nullptr;

    std::vector<RaycastHit> rayHits_;   // reused by every physics hit test
    bool reportedNoCamera_ = false;     // the missing-camera line is written once
    bool reportedNoPhysics_ = false;
};

}  // namespace gr
