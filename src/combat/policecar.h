#pragma once
// The armed, destructible enemy of the road (on the car object of an enemy
// template). Player projectiles that enter its trigger volume wear its
// resistance down by their weight (bullet 1, grenade 3, rocket 5, missile 10);
// at none left, or when the truck rams it, the detonation follows after a
// short delay, once per use: the stored "enemiesdestroyed" count rises by one,
// its guns stop, a small explosion follows it, and the wreck flies up
// darkened and tumbling (or, for a group, its parts fly off). A ram costs the
// truck 0.4 life unless the truck is see-through or a power-up is blinking.
// Going back to its pool restores its pose, physics and colour.

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "run/BotTarget.h"

namespace gr {

class GameObjectPool;
class TypeRegistry;

class policecar : public Component, public BotTarget {
public:
    static constexpr float kRamDamage = 0.4f;         // life a ram costs the truck
    static constexpr float kCameraShotTime = 1.2f;    // seconds a dramatic view lasts
    static constexpr float kExplosionRise = 2.0f;     // the explosion sits this far above the car

    // Scene fields
    int enemyResistance = 3;
    bool hasAdjascent = false;
    float DetonationDelay = 0.2f;
    ObjectRef explosion;                 // only tested for presence
    std::string collisionExplosion;      // template shown when rammed
    std::vector<ObjectRef> cameraShot;   // objects with cameras
    bool changeColorAfterCrash = true;
    float forceVolume = 4000.0f;
    std::vector<ObjectRef> weaponList;   // objects with guns

    static void registerType(TypeRegistry& registry);
    // Resistance points a projectile of that name takes; 0 for any other name.
    static int hitValue(std::string_view projectileName);

    void FireBullet();
    void DetonateObject();
    void ChangeCameraShot();
    void StopCameraShot();
    void ResetObject();
    // The contact rule, by the entering object (the physics callback hands it over).
    void triggerEntered(GameObject& other);

    void onPrepare() override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFirstFrame() override;
    void onPhysicsStep() override;
    void onTriggerEnter(Collider& other) override;

    int resistanceLeft() const { return countResistance; }
    bool detonationScheduled() const { return ObjectDetonated; }
    int hitsToDestroy() const override { return ObjectDetonated ? 0 : countResistance; }
    glm::vec3 aimPoint() const override;
    int cameraShown() const { return cameraNo; }

private:
    void scheduleDetonation();

    int countResistance = 3;
    glm::vec3 actualPosition{0.0f};
    glm::quat actualRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec4 effectColor{0.22f, 0.22f, 0.22f, 1.0f};
    glm::vec4 actualColor{1.0f};
    bool ObjectDetonated = false;
    ObjectRef enemyExp;
    ObjectRef objCreateTrack;
    GameObjectPool* smallExpPool = nullptr;
    int cameraNo = -1;
};

}  // namespace gr
