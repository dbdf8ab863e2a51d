#include "combat/MachineGun.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "combat/CombatLayers.h"
#include "combat/GunSupport.h"
#include "data/CommonFunctions.h"
#include "data/RunSelection.h"
#include "data/StoredSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderFields.h"
#include "run/GameObjectPool.h"
#include "run/RunHud.h"
#include "run/RunPlatform.h"
#include "run/carscript.h"
#include "run/createtrack.h"

namespace gr {

namespace {

const glm::quat kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);

// What a side's gun starts with when no HUD answers: the stored stock of the
// side's weapon kind, else what the truck comes with (the HUD's own rule).
int storedAmmos(bool right) {
    const int truck = static_cast<int>(TruckSelectionState::selectedTruck);
    try {
        const char* key = "bullets";
        std::string field = right ? "ammos1" : "ammos2";
        if (!right) {
            std::string w2 = CommonFunctions::getGameDictionaryData(CommonFunctions::truckKey(truck, "weapon2"));
            if (w2 == "null") return 0;
            key = CommonFunctions::ammoKeyForKind(CommonFunctions::weaponKind(w2));
        }
        if (StoredSettings::HasKey(key)) return StoredSettings::GetInt(key);
        std::string v = CommonFunctions::getGameDictionaryData(CommonFunctions::truckKey(truck, field));
        int n = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        if (ec != std::errc() || end != v.data() + v.size()) return 0;
        return n;
    } catch (const std::exception& e) {
        Log::error(std::string("COMBAT: truck ") + std::to_string(truck) + " has no ammunition data: " + e.what());
        return 0;
    }
}

}  // namespace

void MachineGun::registerType(TypeRegistry& registry) {
    registry.add<MachineGun>("MachineGun")
        .field("fireRate", &MachineGun::fireRate)
        .field("muzzleFlash", &MachineGun::muzzleFlash)
        .field("bulletsLeft", &MachineGun::bulletsLeft)
        .field("roundsPerShot", &MachineGun::roundsPerShot)
        .field("lagBetweenShots", &MachineGun::lagBetweenShots)
        .field("ejectPoint", &MachineGun::ejectPoint)
        .field("shell", &MachineGun::shell)
        .field("PrimaryShootPoint", &MachineGun::PrimaryShootPoint)
        .field("SecondaryShootPoint", &MachineGun::SecondaryShootPoint)
        .field("isPlayerBullet", &MachineGun::isPlayerBullet)
        .field("guntype", &MachineGun::guntype)
        .field("WaitBetweenBullets", &MachineGun::WaitBetweenBullets)
        .method("Fire", &MachineGun::Fire)
        .method("Fire_Primary", &MachineGun::Fire_Primary)
        .method("Fire_Secondary", &MachineGun::Fire_Secondary)
        .method("StartFiring", &MachineGun::StartFiring)
        .method("StopFiring", &MachineGun::StopFiring)
        .method("PauseFiring", &MachineGun::PauseFiring)
        .method("ResumeFiring", &MachineGun::ResumeFiring)
        .method("AddBullets", &MachineGun::AddBullets)
        .method("FireOneShot", &MachineGun::FireOneShot)
        .method("EjectShell", &MachineGun::EjectShell)
        .routine("Weapon_Fire", &MachineGun::Weapon_Fire);
}

void MachineGun::onEnable() {
    // A pooled enemy comes back with a full stock.
    if (!isPlayerBullet) bulletsLeft = kEnemyRounds;
    fireBurstEnd_ = 0.0;  // a burst cut short by the deactivation is over
}

void MachineGun::onFirstFrame() {
    Engine& e = gameObject().engine();
    CombatLayers::setUp();
    owner_ = &transform().root().gameObject();
    objGamePlayUI = e.find("scriptObject");
    if (createtrack* t = createtrack::of(e)) {
        bulletPool = t->bulletPool.get();
        shellPool = t->shellPool.get();
        grenadesPool = t->grenadesPool.get();
        rocketsPool = t->rocketsPool.get();
        missilesPool = t->missilesPool.get();
    }
    // Without a track builder (the showroom's trucks) the gun is for show: it says so only if asked to fire.
    const std::string& name = gameObject().name();
    if (name.size() > 7) {
        std::string_view side = std::string_view(name).substr(7);
        if (side == "Primary" || side == "Secondary") {
            const bool right = side == "Primary";
            int n = 0;
            bulletsLeft = RunHud::current && RunHud::current->loadedAmmos(right, n) ? n : storedAmmos(right);
        }
    }
    switch (guntype) {
        case GunType::machinegun: roundsPerShot = 1, lagBetweenShots = kBulletGunLag; break;
        case GunType::turretgun: roundsPerShot = 2, lagBetweenShots = kBulletGunLag; break;
        case GunType::sentrygun: roundsPerShot = 4, lagBetweenShots = kBulletGunLag; break;
        default: break;  // launchers keep their scene values
    }
}

// Fire requests

void MachineGun::request(GameObject* point) {
    trSpoint = point;
    if (point) vBulletPosition = point->transform().position();
    startRoutine(Weapon_Fire());
}

void MachineGun::Fire() {
    // A gun only ever fired this way (a sentry) has no point of its own yet:
    // it fires from its primary shoot point (else its secondary, else itself),
    // from where that point is when the burst starts, so a turning sentry
    // shoots from its muzzle. Its owner asks every frame while aimed; a
    // request while its last burst is still going is not another burst, or
    // one aim would spend the whole stock in as many frames and pile a
    // hundred shots on top of each other.
    if (!usedNamedPoint_) {
        const double now = gameObject().engine().time().time;
        if (now < fireBurstEnd_) return;
        GameObject* p = PrimaryShootPoint.get();
        if (!p) p = SecondaryShootPoint.get();
        if (!p) p = &gameObject();
        // Only a request that starts a burst holds the next ones off.
        if (bulletsLeft > 0 && nextFireTime < static_cast<float>(now))
            fireBurstEnd_ = now + static_cast<double>(std::max(roundsPerShot, 1)) * lagBetweenShots;
        request(p);
        return;
    }
    startRoutine(Weapon_Fire());
}

void MachineGun::Fire_Primary() {
    if (carscript::blnPause || !gameObject().activeInHierarchy()) return;
    usedNamedPoint_ = true;
    request(PrimaryShootPoint.get());
}

void MachineGun::Fire_Secondary() {
    usedNamedPoint_ = true;
    request(SecondaryShootPoint.get());
}

void MachineGun::AddBullets(int bullets) { bulletsLeft = StoredSettings::SaturatingAdd(bulletsLeft, bullets); }

void MachineGun::StartFiring() { invokeRepeating("Fire_Primary", kFirstAutoShot, WaitBetweenBullets); }

void MachineGun::StopFiring() { cancelInvoke("Fire_Primary"); }

Routine MachineGun::Weapon_Fire() {
    int shotCounter = 0;
    if (bulletsLeft <= 0) {
        bulletsLeft = 0;
        co_return;
    }
    if (carscript::isGameOver || pauseFiring) co_return;
    Engine& e = gameObject().engine();
    const float now = static_cast<float>(e.time().time);
    if (now - fireRate > nextFireTime) nextFireTime = now - e.time().deltaTime;
    while (nextFireTime < static_cast<float>(e.time().time)) {
        while (shotCounter < roundsPerShot) {
            FireOneShot();
            shotCounter += 1;
            bulletsLeft -= 1;
            if (bulletsLeft <= 0) bulletsLeft = 0;
            if (GameObject* ui = objGamePlayUI.get()) ui->sendMessage("UpdateBulletCounter");
            if (ejectPoint) EjectShell();
            co_await wait(lagBetweenShots);
        }
        nextFireTime += fireRate;
    }
}

// Shots

const char* MachineGun::projectileName() const {
    static constexpr const char* kPlayer[] = {"playerbullet", "playerbullet", "playerbullet", "playergrenade", "playerrocket", "playermissile"};
    static constexpr const char* kEnemy[] = {"enemybullet", "enemybullet", "enemybullet", "enemygrenade", "enemyrocket", "enemymissile"};
    const int t = static_cast<int>(guntype);
    if (t < 0 || t > 5) return "";
    return isPlayerBullet ? kPlayer[t] : kEnemy[t];
}

GameObjectPool* MachineGun::poolOfType() const {
    switch (guntype) {
        case GunType::machinegun:
        case GunType::turretgun:
        case GunType::sentrygun: return bulletPool;
        case GunType::grenadelauncher: return grenadesPool;
        case GunType::rocketlauncher: return rocketsPool;
        case GunType::missilelauncher: return missilesPool;
    }
    return nullptr;
}

void MachineGun::FireOneShot() {
    Engine& e = gameObject().engine();
    GameObjectPool* pool = poolOfType();
    if (!pool && !noPoolTold_) {
        noPoolTold_ = true;
        Log::error("COMBAT: [" + gameObject().path() + "] no track builder on \"scriptObject\"; the gun has no projectiles");
    }
    GameObject* point = trSpoint.get();
    const bool launcher = guntype == GunType::rocketlauncher || guntype == GunType::missilelauncher;
    if (isPlayerBullet) {
        vBulletPosition += glm::vec3(0.0f, 0.0f, -2.5f);
        const int c = e.random().range(0, 2);
        if (!pool) return;
        GameObject* p = pool->Spawn(vBulletPosition, quatFromEuler({0.0f, 180.0f, 0.0f}), true);
        if (!p) return;
        p->setName(projectileName());
        ignoreOwner(*p);
        if (launcher && c == 0) setChaseCamera(*p, true);
        freezeProjectileRotation(*p);
        if (point) pushProjectile(*p, point->transform().forward() * kPlayerForce, false);
        vBulletPosition += glm::vec3(0.0f, 0.0f, -15.5f);
    } else {
        vBulletPosition += glm::vec3(0.0f, 0.0f, 2.5f);
        if (!pool) return;
        GameObject* p = pool->Spawn(vBulletPosition, kNoRotation, true);
        if (!p) return;
        p->setName(projectileName());
        if (launcher) setChaseCamera(*p, false);
        freezeProjectileRotation(*p);
        if (point) pushProjectile(*p, -point->transform().forward() * kEnemyForce, true);
        vBulletPosition += glm::vec3(0.0f, 0.0f, 2.5f);
    }
    m_LastFrameShot = static_cast<float>(e.time().frameCount);
}

// A later shot of a burst can start beside or inside the truck (at storm
// speed the truck outruns the burst's fixed steps): the player's projectile
// passes through its own truck. The pair ends when the projectile goes back
// to its pool, so an enemy gun's next use of it hits the truck again.
void MachineGun::ignoreOwner(GameObject& projectile) {
    GameObject* owner = owner_.get();
    if (!owner || owner == &gameObject()) return;
    Collider* mine = projectile.getComponent<Collider>();
    Collider* theirs = owner->getComponent<Collider>();
    if (mine && theirs) Physics::ignoreCollision(*mine, *theirs);
}

void MachineGun::EjectShell() {
    if (!shell || !shellPool) return;
    GameObject* at = ejectPoint.get();
    if (!at) return;
    GameObject* s = shellPool->Spawn(at->transform().position(), kNoRotation, false);
    if (!s) return;
    Random& r = gameObject().engine().random();
    const float r1 = static_cast<float>(r.range(-2, 2));
    const float r2 = static_cast<float>(r.range(-1, 2));
    const float r3 = static_cast<float>(r.range(-2, 2));
    const glm::vec3 local(r1 - 3.0f, r2 + 3.0f, 1.0f - r3);
    if (auto* body = s->getComponent<RigidBody>()) body->setVelocity(transform().transformDirection(local));
}

// The flash belongs to the frames with a shot: it is drawn after every update
// of the frame has had its chance to fire.
void MachineGun::onLateUpdate() {
    if (carscript::isGameOver || carscript::blnPause) return;
    Renderer* flash = muzzleFlash.get();
    if (!flash) return;
    const float frame = static_cast<float>(gameObject().engine().time().frameCount);
    if (m_LastFrameShot != frame) {
        flash->setEnabled(false);
        return;
    }
    Transform& ft = flash->transform();
    ft.setLocalRotation(ft.localRotation() *
                        glm::angleAxis(glm::radians(gameObject().engine().random().range(0.0f, 360.0f)), glm::vec3(0, 0, 1)));
    flash->setEnabled(true);
    playSound(soundOf(gameObject()));
}

}  // namespace gr
