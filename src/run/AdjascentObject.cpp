/*
 * Captures the part's local pose and colour when it is enabled, throws it off when DetonateChild
 * runs, and writes the captured values back in ResetObject. Disabling runs ResetObject too, so the
 * next onEnable captures the intact state and not that of a wreck.
 */
#include "run/AdjascentObject.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "run/GameObjectPool.h"
#include "run/RotateObject.h"
#include "run/RunPhysics.h"
#include "run/RunPlatform.h"
#include "run/createtrack.h"

namespace gr {

void AdjascentObject::registerType(TypeRegistry& registry) {
    registry.add<AdjascentObject>("AdjascentObject")
        .field("explosion", &AdjascentObject::explosion)
        .field("ForceDirection", &AdjascentObject::ForceDirection)
        .field("ForceVolume", &AdjascentObject::ForceVolume)
        .method("DetonateChild", &AdjascentObject::DetonateChild)
        .method("ResetObject", &AdjascentObject::ResetObject);
}

// Looked up on first need and kept; while there is no createtrack the pointer stays null and the
// next call tries again.
GameObjectPool* AdjascentObject::explosions() {
    if (!smallExpPool)
        if (createtrack* t = createtrack::of(gameObject().engine())) smallExpPool = t->smallExpPool.get();
    return smallExpPool;
}

// Its colour changes when it is blown off: its own material is made with the road, not in the blast.
void AdjascentObject::onPrepare() { takeOwnMaterial(gameObject()); }

void AdjascentObject::onEnable() {
    actualPosition = transform().localPosition();
    actualRotation = transform().localRotation();
    actualColor = materialColor(gameObject(), "_Color");
}

void AdjascentObject::DetonateChild() {
    GameObject& me = gameObject();
    // The explosion reference only decides whether a blast is shown; what appears is the pool's
    // choice.
    if (explosion)
        if (GameObjectPool* pool = explosions()) pool->SpawnRandom(transform().position(), transform().rotation());
    setMaterialColor(me, "_Color", effectColor);
    setConstraintsFrozen(me, false);
    setAnimationEnabled(me, false);
    // ForceDirection is not normalised, so its length scales the push: (0, 1, 0) with 1000 gives
    // 1000 upward, (0, 2, 0) gives 2000.
    addForce(me, ForceDirection * ForceVolume);
    if (auto* spin = me.getComponent<RotateObject>()) spin->setEnabled(true);
    playSound(soundOf(me));
    detonated_ = true;
}

void AdjascentObject::onDisable() { ResetObject(); }

// Also runs for a part that never detonated, and may run twice in a row, since it only writes
// captured values and fixed states.
void AdjascentObject::ResetObject() {
    GameObject& me = gameObject();
    setMaterialColor(me, "_Color", actualColor);
    setAnimationEnabled(me, true);
    zeroVelocity(me);
    transform().setLocalPosition(actualPosition);
    transform().setLocalRotation(actualRotation);
    if (auto* spin = me.getComponent<RotateObject>()) spin->setEnabled(false);
    setColliderEnabled(me, true);
    setConstraintsFrozen(me, true);
    detonated_ = false;
}

}  // namespace gr
