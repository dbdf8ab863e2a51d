#pragma once
// Points an enemy gun at the truck, leading it: the gun's forward axis turns
// toward where the truck will be when a shot leaving now meets it (the shot at
// shotSpeed, the truck at the speed it moved at over the last frame), at
// aimHeight above the truck's base. That is the upper body on purpose: a pooled
// projectile's contact box hangs below it, so a shot aimed at the wheels would
// meet the road first. The gun turns at most turnSpeed degrees a second, and
// only toward a truck within maxAngle of its rest pose (a truck that has
// driven past is not followed round; the gun swings back to rest).
//
// It only aims: the gun fires on its own cadence (a weaponrange trigger
// starting its MachineGun). Shoot points under the gun keep the enemy guns'
// convention, turned half a turn, so their -forward is toward the truck.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class TypeRegistry;

class GunAim : public Component {
public:
    static constexpr float kMaxTruckSpeed = 200.0f;  // faster than the storm: a jump (a restart), not a drive

    // Scene fields
    float shotSpeed = 140.0f;  // m/s of the gun's shots (an enemy push on a projectile of mass 1); 0 aims without lead
    float aimHeight = 2.4f;    // metres above the truck's base
    float turnSpeed = 180.0f;  // degrees a second
    float maxAngle = 80.0f;    // degrees from the rest pose's forward
    ObjectRef target;          // none: the object tagged "Player"

    static void registerType(TypeRegistry& registry);

    // Where the gun wants to point now (world), for tests.
    glm::vec3 aimPoint() const { return aim_; }

    void onEnable() override;
    void onFirstFrame() override;
    void onUpdate() override;

private:
    glm::quat rest_{1.0f, 0.0f, 0.0f, 0.0f};  // local rotation at enabling
    glm::vec3 last_{0.0f};
    glm::vec3 aim_{0.0f};
    bool haveLast_ = false;
};

}  // namespace gr
