#pragma once
// A sphere collider: "radius" (local units) around "center"; a non-uniform
// scale takes its largest axis.

#include "platform/physics/Collider.h"

namespace gr {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> createShape() const override;
    btVector3 shapeScaling(const glm::vec3& lossyScale) const override;

private:
    friend void registerPhysicsComponents(TypeRegistry& registry);
    float radius_ = 0.5f;
};

}  // namespace gr
