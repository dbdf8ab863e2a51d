#pragma once
// A capsule collider: "radius", total "height" (caps included) and the axis it
// runs along, "direction" 0 = x, 1 = y, 2 = z. The radius scales with the
// larger of the two other axes.

#include "platform/physics/Collider.h"

namespace gr {

class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
    void setRadius(float radius);
    void setHeight(float height);
    void setDirection(int axis);

protected:
    std::unique_ptr<btCollisionShape> createShape() const override;
    btVector3 shapeScaling(const glm::vec3& lossyScale) const override;

private:
    friend void registerPhysicsComponents(TypeRegistry& registry);
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace gr
