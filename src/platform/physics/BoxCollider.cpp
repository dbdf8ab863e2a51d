#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"

namespace gr {

namespace {
constexpr float kMinExtent = 1e-3f;  // a flat box still needs some thickness for the solver
}

void BoxCollider::setSize(const glm::vec3& size) {
    size_ = size;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::createShape() const {
    glm::vec3 half = glm::abs(size_) * 0.5f;
    if (size_.x < 0 || size_.y < 0 || size_.z < 0)
        Log::error("PHYSICS: [" + gameObject().path() + "] BoxCollider: negative size, using its magnitude");
    half = glm::max(half, glm::vec3(kMinExtent));
    auto box = std::make_unique<btBoxShape>(toBt(half));
    // Bullet keeps the margin inside the box; a thin box would lose its shape to it.
    float minHalf = std::min({half.x, half.y, half.z});
    if (box->getMargin() > minHalf * 0.5f) box->setMargin(minHalf * 0.5f);
    return box;
}

}  // namespace gr
