#pragma once
// A box collider: "size" (full edge lengths, local units) around "center".

#include "platform/physics/Collider.h"

namespace gr {

class BoxCollider : public Collider {
public:
    const glm::vec3& size() const { return size_; }
    void setSize(const glm::vec3& size);

protected:
    std::unique_ptr<btCollisionShape> createShape() const override;

private:
    friend void registerPhysicsComponents(TypeRegistry& registry);
    glm::vec3 size_{1.0f};
};

}  // namespace gr
