/*
 * Runs an enemy's or obstacle group's life from being enabled to being wrecked and restored.
 * onEnable saves position, rotation and colour and refills countResistance; triggerEntered weighs
 * what enters by its name and, when the enemy is beaten or rammed, scheduleDetonation arms
 * DetonateObject once per use. That switches off colliders and guns, shows the explosion and
 * throws the car or passes the blast to the group's children. onDisable runs ResetObject, which
 * relies on the values onEnable saved, so the two must stay paired.
 */
#include "combat/policecar.h"

#include "combat/CombatStats.h"
#include "combat/MachineGun.h"
#include "data/StoredKeys.h"
#include "data/StoredSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Renderer.h"
#include "run/DamageTally.h"
#include "run/GameObjectPool.h"
#include "run/RotateObject.h"
#include "run/RunPhysics.h"
#include "run/RunPlatform.h"
#include "run/carscript.h"
#include "run/createtrack.h"

namespace gr {

namespace {
// Ram explosions made ready with the road: one lives about as long as a few
// cars take to pass, so rams in quick succession each find a copy.
constexpr std::size_t kPreparedRamExplosions = 3;
}  // namespace

// invoke reaches DetonateObject and StopCameraShot by these strings, so a rename has to be made in
// both places.
void policecar::registerType(TypeRegistry& registry) {
    registry.add<policecar>("policecar")
        .field("enemyResistance", &policecar::enemyResistance)
        .field("hasAdjascent", &policecar::hasAdjascent)
        .field("DetonationDelay", &policecar::DetonationDelay)
        .field("explosion", &policecar::explosion)
        .field("collisionExplosion", &policecar::collisionExplosion)
        .field("cameraShot", &policecar::cameraShot)
        .field("changeColorAfterCrash", &policecar::changeColorAfterCrash)
        .field("forceVolume", &policecar::forceVolume)
        .field("weaponList", &policecar::weaponList)
        .method("FireBullet", &policecar::FireBullet)
        .method("DetonateObject", &policecar::DetonateObject)
        .method("ChangeCameraShot", &policecar::ChangeCameraShot)
        .method("StopCameraShot", &policecar::StopCameraShot)
        .method("ResetObject", &policecar::ResetObject);
}

// 0 marks anything that is not a player projectile, such as enemybullet, and sends triggerEntered
// on to its other cases.
int policecar::hitValue(std::string_view n) {
    if (n == "playerbullet") return 1;
    if (n == "playergrenade") return 3;
    if (n == "playerrocket") return 5;
    if (n == "playermissile") return 10;
    return 0;
}

// A car that darkens when wrecked takes its own material with the road, not in the crash.
void policecar::onPrepare() {
    if (changeColorAfterCrash) takeOwnMaterial(gameObject());
}

void policecar::onCreate() { objCreateTrack = gameObject().engine().find("scriptObject"); }

void policecar::onFirstFrame() {
    Engine& e = gameObject().engine();
    if (createtrack* t = createtrack::of(e)) smallExpPool = t->smallExpPool.get();
    // A ram's explosion is made ready with the road, not in the frame of the crash.
    if (!collisionExplosion.empty()) e.prepareTemplate(collisionExplosion, kPreparedRamExplosions);
}

// Starts a new use: the saved transform is what ResetObject returns to, and dropping enemyExp
// keeps onPhysicsStep from dragging the last use's explosion along.
void policecar::onEnable() {
    countResistance = enemyResistance;
    actualRotation = transform().localRotation();
    actualPosition = transform().localPosition();
    ObjectDetonated = false;
    enemyExp.reset();
    if (changeColorAfterCrash && gameObject().getComponent<Renderer>()) actualColor = materialColor(gameObject(), "_Color");
}

void policecar::onDisable() { ResetObject(); }

void policecar::ResetObject() {
    GameObject& o = gameObject();
    setCollidersEnabled(o, true);
    transform().setLocalPosition(actualPosition);
    // DetonateObject returns early for a group, without unfreezing or throwing it, so only a
    // single car needs this undone.
    if (!hasAdjascent) {
        setAnimationEnabled(o, true);
        zeroVelocity(o);
        transform().setLocalRotation(actualRotation);
        if (auto* r = o.getComponent<RotateObject>()) r->setEnabled(false);
        setConstraintsFrozen(o, true);
    }
    if (changeColorAfterCrash && o.getComponent<Renderer>()) setMaterialColor(o, "_Color", actualColor);
}

void policecar::onPhysicsStep() {
    if (GameObject* exp = enemyExp.get()) exp->transform().setPosition(transform().position());
}

void policecar::onTriggerEnter(Collider& other) { triggerEntered(objectOf(other)); }

// ObjectDetonated is set when the blast is scheduled, not when it happens, so hits during the
// delay cannot count the enemy twice. onEnable clears it.
void policecar::scheduleDetonation() {
    if (ObjectDetonated) return;
    invoke("DetonateObject", DetonationDelay);
    ObjectDetonated = true;
}

void policecar::triggerEntered(GameObject& other) {
    if (carscript::isGameOver) return;
    const std::string& n = other.name();
    // A group (an obstacle) has a trigger round each part: meeting two parts at once is still one ram.
    if (hasAdjascent && ObjectDetonated && (n == "playertruck" || n == "stormeffectcoll")) return;
    if (int points = hitValue(n); points > 0) {
        if (n == "playerbullet") Log::info("playerbullet");
        // With a resistance of 4, a grenade leaves 1 and returns; a bullet then brings 0 and
        // detonates. Overshoot is fine: a rocket against 3 gives -2.
        if (countResistance > 0) {
            countResistance -= points;
            if (countResistance > 0) return;
        }
        scheduleDetonation();
        return;
    }
    if (n == "stormeffectcoll" || n == "playertruck") {
        using C = carscript;
        const bool seeThrough = C::hollowstatus == C::HollowStatus::running || C::hollowstatus == C::HollowStatus::blinking;
        // The contact is ignored as a whole in these states: no damage to the player and no
        // detonation.
        if (seeThrough || C::stromstatus == C::StromStatus::blinking || C::jumbostatus == C::JumboStatus::blinking) return;
        if (n == "playertruck" && !C::isTruckCrashed) C::isTruckCrashed = true;
        {
            DamageTally::Scope ram(DamageTally::Source::ram);
            other.sendMessage("DecreasePlayerLife", kRamDamage);
        }
        if (!collisionExplosion.empty())
            gameObject().engine().instantiate(collisionExplosion, transform().position(), transform().rotation());
        countResistance = 0;
        // Set before scheduling, which reads it, so a ram goes off without the usual delay.
        DetonationDelay = 0.0f;
        scheduleDetonation();
        return;
    }
    // Anything else sets off only an enemy with no resistance left, for example one whose
    // enemyResistance is 0.
    if (countResistance <= 0) scheduleDetonation();
}

void policecar::DetonateObject() {
    GameObject& o = gameObject();
    StoredSettings::AddInt(keys::enemiesdestroyed, 1);
    CombatStats::enemiesDestroyed += 1;
    // All of them: an obstacle group has a trigger round each part, and one ram is one hit.
    setCollidersEnabled(o, false);
    for (const ObjectRef& w : weaponList)
        if (GameObject* g = w.get())
            if (auto* gun = g->getComponent<MachineGun>()) gun->StopFiring();
    // No camera change when the player's life is used up and the run is paused; either one alone
    // does not prevent it.
    if (!(carscript::cntPlayerLife <= 0.0f && carscript::blnPause)) ChangeCameraShot();
    if (explosion && smallExpPool) {
        glm::vec3 at = transform().position() + glm::vec3(0.0f, kExplosionRise, 0.0f);
        enemyExp = smallExpPool->SpawnRandom(at, transform().rotation());
    }
    playSound(soundOf(o));
    // For a group the children do the breaking up; the return skips the colour and throw meant for
    // a single car.
    if (hasAdjascent) {
        const auto& ch = transform().children();
        for (std::size_t i = 0; i < ch.size(); ++i) {
            GameObject& c = ch[i]->gameObject();
            if (c.getComponent("AdjascentObject")) c.sendMessage("DetonateChild");
        }
        return;
    }
    if (changeColorAfterCrash && o.getComponent<Renderer>()) setMaterialColor(o, "_Color", effectColor);
    // Freed and no longer animated before the push, so that the force can move the body.
    setConstraintsFrozen(o, false);
    setAnimationEnabled(o, false);
    addForce(o, glm::vec3(0.0f, 1.0f, 0.0f) * forceVolume);
    if (auto* r = o.getComponent<RotateObject>()) r->setEnabled(true);
}

void policecar::ChangeCameraShot() {
    Random& r = gameObject().engine().random();
    // range must leave out its upper end, as the index drawn below relies on that; so about one
    // call in two goes on.
    if (r.range(0, 2) != 0 || cameraShot.empty()) return;
    cameraNo = r.range(0, static_cast<int>(cameraShot.size()));
    setCameraEnabled(cameraShot[static_cast<std::size_t>(cameraNo)].get(), true);
    invoke("StopCameraShot", kCameraShotTime);
}

void policecar::StopCameraShot() {
    for (const ObjectRef& c : cameraShot) setCameraEnabled(c.get(), false);
}

void policecar::FireBullet() { gameObject().sendMessage("Fire_Primary"); }

glm::vec3 policecar::aimPoint() const { return transform().position() + glm::vec3(0.0f, 1.0f, 0.0f); }

}  // namespace gr
