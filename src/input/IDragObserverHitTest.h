#pragma once
// The hit test the touch dispatcher runs for every platform touch. It takes a
// screen position (pixels, origin bottom-left, z 0), returns the collider hit
// or none, and replaces the position with the world position the touch record
// is to store. The dispatcher is its own default; client code may put another
// in its place (DragObserver::HitTestDelegate).

#include <glm/vec3.hpp>

namespace gr {

class ObserverCollider;

class IDragObserverHitTest {
public:
    virtual ~IDragObserverHitTest() = default;
    virtual ObserverCollider* HitTest(glm::vec3& position) = 0;
};

}  // namespace gr
