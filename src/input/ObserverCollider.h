#pragma once
// Makes a screen object touchable: a box (an offset and a size in the
// object's local units) whose world rectangle is worked out at every hit test,
// registered with the scene's touch dispatcher (DragObserver) in its first
// frame, and ten touch events for listeners. The dispatcher raises TouchDown,
// BeginMove, Moving, EndMove and TouchUp; Click, DoubleClick, LongClick,
// FocusOn and FocusOff are raised only by client code through the On...
// operations.
//
// What a listener can rely on: the event's touch has TouchCollider == this;
// TouchDown comes once per finger that lands inside the rectangle and wins the
// hit test; EndMove (only after a move) and TouchUp come when that finger
// lifts, wherever it is then and even when this collider was disabled or
// deactivated meanwhile. A finger that landed elsewhere never reaches it.
//
//   collider->TouchDown.subscribe([this](ObserverTouch& t) { pressed(t.TouchCollider->gameObject().name()); });
//
// Scene fields: ColliderSize, ColliderPos (both multiplied by the object's
// local scale at each hit test; rotation plays no part).

#include <any>

#include <glm/vec3.hpp>

#include "input/TouchEvent.h"
#include "platform/core/Component.h"

namespace gr {

class Renderer;
class Transform;
class TypeRegistry;
struct RaycastHit;

class ObserverCollider : public Component {
public:
    // A world rectangle: x in [xMin, xMax), y in [yMin, yMax).
    struct Rect {
        float xMin = 0.0f, yMin = 0.0f, xMax = 0.0f, yMax = 0.0f;
    };
    // An axis-aligned world box.
    struct Box {
        glm::vec3 center{0.0f};
        glm::vec3 size{0.0f};
        glm::vec3 min() const { return center - size * 0.5f; }
        glm::vec3 max() const { return center + size * 0.5f; }
    };

    static void registerType(TypeRegistry& registry);

    // The touch events, in their order of declaration.
    TouchEvent TouchUp, TouchDown, Click, DoubleClick, LongClick, BeginMove, Moving, EndMove, FocusOn, FocusOff;

    // The sprite animation on the same object, if any (found by its type name:
    // this layer knows no animation class); set by the authoring setup.
    Component* animation2D = nullptr;
    glm::vec3 ColliderSize{0.0f};  // size of the box
    glm::vec3 ColliderPos{0.0f};   // offset of the box centre from the object's position
    std::any UserData;             // the client's

    // Raise the matching event (nothing happens without subscribers).
    void OnTouchDown(ObserverTouch& touch) { TouchDown.raise(touch); }
    void OnTouchUp(ObserverTouch& touch) { TouchUp.raise(touch); }
    void OnBeginMove(ObserverTouch& touch) { BeginMove.raise(touch); }
    void OnMoving(ObserverTouch& touch) { Moving.raise(touch); }
    void OnEndMove(ObserverTouch& touch) { EndMove.raise(touch); }
    void OnClick(ObserverTouch& touch) { Click.raise(touch); }
    void OnDoubleClick(ObserverTouch& touch) { DoubleClick.raise(touch); }
    void OnLongClick(ObserverTouch& touch) { LongClick.raise(touch); }
    void OnFocusOn(ObserverTouch& touch);   // sets HasFocus first
    void OnFocusOff(ObserverTouch& touch);  // clears HasFocus first

    bool HasFocus() const { return hasFocus; }
    void SetHasFocus(bool focus) { hasFocus = focus; }
    // The object's transform, cached when the component is created.
    Transform* Trans() const;
    void UpdateInit();

    // The setup an authoring tool runs when the component is attached: finds
    // the sprite animation and, when there is one, measures the box from the renderer.
    void AuthoringSetup();
    // Measures the box from the renderer's world box: ColliderPos is its centre
    // in the object's local coordinates, ColliderSize its world size.
    void UpdateCollider();

    // The current world box: centre = world position + ColliderPos * local
    // scale, size = ColliderSize * local scale.
    Box RecalculateBounds();
    // The bounds-path test: false when disabled or inactive; else whether the
    // point's x, y lie in the box's rectangle (left and bottom edges in, right
    // and top edges out; z ignored).
    bool HitTest(const glm::vec3& worldPoint);
    // The physics-path test: enabled and active; the hit itself is not examined.
    bool HitTest(const RaycastHit& hit) const;

    // What the last point hit test and bounds computation found.
    const Rect& RcBounds() const { return rcBounds; }
    const Box& LastBounds() const { return bounds; }

    void onCreate() override;
    void onFirstFrame() override;
    void onDestroy() override;

private:
    bool hasFocus = false;
    Transform* trans = nullptr;
    Rect rcBounds;
    Box bounds;
    Renderer* ren = nullptr;
};

}  // namespace gr
