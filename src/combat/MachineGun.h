#pragma once
// The one gun of the game, on the player truck's weapon children and on armed
// enemies. A fire request starts a burst (a timed routine) that takes the shoot
// point's position, spawns projectiles from the track builder's pools and
// pushes each along the shoot point's forward axis. The gun counts its own
// rounds, tells the HUD ("UpdateBulletCounter" to "scriptObject") after each
// shot, ejects a case, and shows its muzzle flash in the late update of every
// frame with a shot.
//
// Bursts are spaced by fireRate through nextFireTime: a request before it fires
// nothing, and a clock far ahead of it is caught up to one frame back, so a
// long pause does not fire a volley of stored-up bursts.

#include <array>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/ObjectRef.h"
#include "run/GunAmmo.h"

namespace gr {

class GameObject;
class GameObjectPool;
class Renderer;
class RigidBody;
class TypeRegistry;

class MachineGun : public Component, public GunAmmo {
public:
    enum class GunType { machinegun = 0, turretgun = 1, sentrygun = 2, grenadelauncher = 3, rocketlauncher = 4, missilelauncher = 5 };

    static constexpr int kEnemyRounds = 20;         // an enemy gun's stock at every enabling
    static constexpr float kPlayerForce = 15000.0f;  // push of a player projectile (templates of mass 1)
    static constexpr float kEnemyForce = 7000.0f;    // push of an enemy projectile
    static constexpr float kBulletGunLag = 0.2f;     // pause between the shots of a bullet gun's burst
    static constexpr float kFirstAutoShot = 0.15f;   // automatic fire: the first shot's delay

    // Scene fields
    float fireRate = 0.05f;
    ComponentRef<Renderer> muzzleFlash;
    int bulletsLeft = 0;
    int roundsPerShot = 0;
    float lagBetweenShots = 0.5f;
    ObjectRef ejectPoint;
    ObjectRef shell;  // only its presence counts: none means no cases are ejected
    ObjectRef PrimaryShootPoint, SecondaryShootPoint;
    bool isPlayerBullet = true;
    GunType guntype = GunType::machinegun;
    float WaitBetweenBullets = 1.0f;

    static void registerType(TypeRegistry& registry);

    // Operations (also reached by name)
    void Fire();
    void Fire_Primary();
    void Fire_Secondary();
    void StartFiring();
    void StopFiring();
    void PauseFiring() { pauseFiring = true; }
    void ResumeFiring() { pauseFiring = false; }
    // Held at the int range: a stock bought up to the limit does not wrap round.
    void AddBullets(int bullets);
    Routine Weapon_Fire();
    void FireOneShot();
    void EjectShell();

    int roundsLeft() const override { return bulletsLeft; }
    int roundsPerRequest() const override { return roundsPerShot; }

    void onEnable() override;
    void onFirstFrame() override;
    void onLateUpdate() override;

    // Read-outs for tests and the report.
    float nextFire() const { return nextFireTime; }
    float lastFrameShot() const { return m_LastFrameShot; }
    bool paused() const { return pauseFiring; }
    GameObject* shootPoint() const { return trSpoint.get(); }
    // The projectile name of this gun's kind and side.
    const char* projectileName() const;

private:
    GameObjectPool* poolOfType() const;
    void request(GameObject* point);
    void ignoreOwner(GameObject& projectile);

    float nextFireTime = 0.0f;
    float m_LastFrameShot = -1.0f;
    glm::vec3 vBulletPosition{0.0f};
    bool pauseFiring = false;
    bool noPoolTold_ = false;      // the missing projectiles are logged once
    bool usedNamedPoint_ = false;  // a Fire_Primary or Fire_Secondary has chosen trSpoint
    double fireBurstEnd_ = 0.0;    // Fire-only guns: the clock at which the running burst is over
    ObjectRef owner_;              // the root of the gun's hierarchy (the player truck)
    ObjectRef objGamePlayUI;
    ObjectRef trSpoint;
    GameObjectPool* bulletPool = nullptr;
    GameObjectPool* shellPool = nullptr;
    GameObjectPool* grenadesPool = nullptr;
    GameObjectPool* missilesPool = nullptr;
    GameObjectPool* rocketsPool = nullptr;
};

constexpr auto enumMembers(MachineGun::GunType*) {
    return std::array{EnumMember{"machinegun", 0},      EnumMember{"turretgun", 1},      EnumMember{"sentrygun", 2},
                      EnumMember{"grenadelauncher", 3}, EnumMember{"rocketlauncher", 4}, EnumMember{"missilelauncher", 5}};
}

}  // namespace gr
