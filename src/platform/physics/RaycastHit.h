#pragma once
// One hit of a ray cast or line cast.

#include <glm/vec3.hpp>

namespace gr {

class Collider;
class GameObject;
class RigidBody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    RigidBody* rigidBody = nullptr;  // the body the collider moves with, if any
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};          // surface normal at the point, facing the ray
    float distance = 0.0f;           // from the ray's origin

    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace gr
