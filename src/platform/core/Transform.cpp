/*
 * Keeps the pose of a scene object and its place in the tree. The local position, rotation and
 * scale are the stored values; the world matrix is a cache that localToWorld() rebuilds on demand.
 * Setters of world values convert through the parent and end in the local setters, which call
 * markDirty() so that this object and its descendants rebuild later. Code that writes a local
 * field or parent_ directly has to call markDirty() itself.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/core/GameObject.h"

namespace gr {

namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.0f;

// fmod keeps the sign of its input, so -30 needs the added turn and becomes 330, while 725 becomes
// 5.
float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0.0f;  // -0.00001 would otherwise come back as 359.99999
    return d;
}
}  // namespace

glm::quat quatFromEuler(const glm::vec3& deg) {
    glm::quat qx = glm::angleAxis(deg.x * kDeg, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(deg.y * kDeg, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(deg.z * kDeg, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);  // roll first, then pitch, then yaw
}

// The matrix is yaw * pitch * roll, which makes m[2][1] minus the sine of the pitch. asin yields
// only -90 to 90, so a pitch of 100 alone comes back as (80, 180, 180): the same rotation in other
// numbers.
glm::vec3 eulerFromQuat(const glm::quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));  // m[col][row]
    float sp = -m[2][1];
    float pitch, yaw, roll;
    // Within about 0.26 degrees of straight up or down, yaw and roll turn about the same axis and
    // only their combination can be read. Yaw takes all of it: pitch 90, yaw 50, roll 20 comes
    // back as 90, 30, 0.
    if (sp > 0.99999f || sp < -0.99999f) {
        pitch = std::copysign(90.0f, sp);
        roll = 0.0f;
        yaw = std::atan2(-m[0][2], m[0][0]) / kDeg;
    } else {
        pitch = std::asin(std::clamp(sp, -1.0f, 1.0f)) / kDeg;
        yaw = std::atan2(m[2][0], m[2][2]) / kDeg;
        roll = std::atan2(m[0][1], m[1][1]) / kDeg;
    }
    return {wrapDegrees(pitch), wrapDegrees(yaw), wrapDegrees(roll)};
}

// Descends even into children that are already dirty, because each change must also raise their
// changeCount_.
void Transform::markDirty() {
    dirty_ = true;
    ++changeCount_;
    for (Transform* c : children_) c->markDirty();
}

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(const glm::quat& q) {
    // mat4_cast and the products in rotation() rely on unit length; normalizing here also stops
    // rounding errors from piling up over repeated turns.
    localRotation_ = glm::normalize(q);
    markDirty();
}

void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    markDirty();
}

const glm::mat4& Transform::localToWorld() const {
    if (dirty_) {
        // Applied right to left: scale, then rotation, then translation. The parent call below
        // refreshes dirty ancestors first.
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        world_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

glm::mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorld()[3]); }

// Multiplies quaternions up the chain instead of taking the world matrix apart, so scale does not
// enter the result.
glm::quat Transform::rotation() const {
    glm::quat q = localRotation_;
    for (Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return glm::normalize(q);
}

// Multiplies axis by axis and ignores rotations between levels, so it is an approximation under a
// rotated parent with uneven scale. (3, 1, 1) under (2, 1, 1) gives (6, 1, 1).
glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::setPosition(const glm::vec3& p) {
    if (!parent_) {
        setLocalPosition(p);
        return;
    }
    // The inverse undoes the parent's scale too: under an unrotated parent at (10, 0, 0) with
    // scale 2, world (14, 0, 0) is stored as (2, 0, 0).
    setLocalPosition(glm::vec3(parent_->worldToLocal() * glm::vec4(p, 1.0f)));
}

void Transform::setRotation(const glm::quat& q) {
    if (!parent_) {
        setLocalRotation(q);
        return;
    }
    // rotation() has the parent on the left, so its inverse must also stand on the left to cancel
    // it.
    setLocalRotation(glm::inverse(parent_->rotation()) * q);
}

glm::vec3 Transform::forward() const { return glm::normalize(rotation() * glm::vec3(0, 0, 1)); }
glm::vec3 Transform::right() const { return glm::normalize(rotation() * glm::vec3(1, 0, 0)); }
glm::vec3 Transform::up() const { return glm::normalize(rotation() * glm::vec3(0, 1, 0)); }

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

// Uses rotation alone, so unlike transformPoint() it keeps the length and ignores position and
// scale.
glm::vec3 Transform::transformDirection(const glm::vec3& local) const { return rotation() * local; }

glm::vec3 Transform::inverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::translate(const glm::vec3& delta, Space space) {
    glm::vec3 worldDelta = space == Space::Self ? rotation() * delta : delta;
    setPosition(position() + worldDelta);
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space) {
    glm::quat r = quatFromEuler(eulerDegrees);
    // A factor on the right turns about the object's own axes, one on the left about the world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * r);
    else
        setRotation(r * rotation());
}

void Transform::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    glm::quat r = glm::angleAxis(degrees * kDeg, glm::normalize(axis));
    // Swings the offset from the pivot: 90 degrees about +y through the origin takes (0, 0, 1) to
    // (1, 0, 0). The turn below adds the same rotation to the orientation.
    setPosition(point + r * (position() - point));
    setRotation(r * rotation());
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // A target at the object's own position gives no direction to normalize, so the rotation stays
    // as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // With up almost parallel to dir the cross product below would shrink towards zero; looking
    // straight up or down uses world +z instead.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    glm::vec3 right = glm::normalize(glm::cross(up, dir));  // left-handed: x = up × z
    glm::vec3 newUp = glm::cross(dir, right);
    glm::mat3 basis(right, newUp, dir);                      // columns are the local axes
    setRotation(glm::quat_cast(basis));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so both this object and its descendants are
    // refused.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // refusing a cycle
    // The world pose has to be read before the links change, since these calls go through parent_.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        // Divides out the new parent's scale: world 6 under a parent of 2 becomes local 3. An axis
        // where the parent's scale is 0 keeps the world value, avoiding a division by zero.
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        localScale_ = glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                                ps.z != 0 ? ws.z / ps.z : ws.z);
        markDirty();
        setPosition(wp);
        setRotation(wr);
    } else {
        // The local values stay, but they now count from another parent, so the cached world
        // matrices are stale.
        markDirty();
    }
    // Called last, when the links and the pose are final.
    owner_->parentChanged();
}

// An empty path yields this object, and "a/" yields the same as "a". At each level the first child
// with the name is taken, with no return to a later namesake if the rest of the path fails there.
Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->owner_->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// An object counts as a child of itself.
bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

}  // namespace gr
