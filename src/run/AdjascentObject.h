#pragma once
// A roadside part of an enemy or obstacle group (a barrier block, a barrel, a
// car door): when the group is destroyed it is sent "DetonateChild" and flies
// off, darkened and spinning; when the group goes back to its pool the part is
// restored, intact and frozen, for the next use.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class GameObjectPool;
class TypeRegistry;

class AdjascentObject : public Component {
public:
    ObjectRef explosion;               // when set, a small explosion is shown on destruction
    glm::vec3 ForceDirection{0, 1, 0}; // direction of the push
    float ForceVolume = 1000.0f;       // strength of the push

    static void registerType(TypeRegistry& registry);

    void DetonateChild();
    void ResetObject();

    void onPrepare() override;
    void onEnable() override;
    void onDisable() override;

    bool detonated() const { return detonated_; }

private:
    GameObjectPool* explosions();

    glm::vec3 actualPosition{0.0f};              // local pose and colour captured when activated
    glm::quat actualRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec4 actualColor{1.0f};
    glm::vec4 effectColor{0.22f, 0.22f, 0.22f, 1.0f};  // burnt
    GameObjectPool* smallExpPool = nullptr;       // the track builder's small explosions
    bool detonated_ = false;
};

}  // namespace gr
