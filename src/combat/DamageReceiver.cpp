/*
 * Wears hit points down and turns the object into a wreck. ApplyDamage schedules DelayedDetonate,
 * which broadcasts Detonate, and this object receives it along with its descendants. A receiver
 * further down is therefore wrecked with its parent, whatever hit points it has left.
 */
#include "combat/DamageReceiver.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Renderer.h"
#include "run/RotateObject.h"
#include "run/RunPhysics.h"
#include "run/RunPlatform.h"

namespace gr {

void DamageReceiver::registerType(TypeRegistry& registry) {
    registry.add<DamageReceiver>("DamageReceiver")
        .field("hitPoints", &DamageReceiver::hitPoints)
        .field("detonationDelay", &DamageReceiver::detonationDelay)
        .field("explosion", &DamageReceiver::explosion)
        .method("ApplyDamage", &DamageReceiver::ApplyDamage)
        .method("DelayedDetonate", &DamageReceiver::DelayedDetonate)
        .method("Detonate", &DamageReceiver::Detonate);
}

void DamageReceiver::ApplyDamage(float damage) {
    // Keeps the detonation to one schedule: from 100, two hits of 60 leave 40, then -20, which
    // schedules it; a third returns here.
    if (hitPoints <= 0.0f) return;
    hitPoints -= damage;
    if (hitPoints <= 0.0f) invoke("DelayedDetonate", detonationDelay);
}

void DamageReceiver::DelayedDetonate() { gameObject().broadcastMessage("Detonate"); }

void DamageReceiver::Detonate() {
    GameObject& o = gameObject();
    ++detonations_;
    // An object without a renderer skips the colours but still gets the push and the sound.
    if (o.getComponent<Renderer>()) {
        setMaterialColor(o, "_Color", {effectColor.x, effectColor.y, effectColor.z, 1.0f});
        setMaterialColor(o, "_SpecColor", {effectSpecColor.x, effectSpecColor.y, effectSpecColor.z, 1.0f});
        setMaterialColor(o, "_Emission", effectEmissionColor);
    }
    addForce(o, glm::vec3(0.0f, kWreckForce, 0.0f));
    if (auto* r = o.getComponent<RotateObject>()) r->setEnabled(true);
    playSound(soundOf(o));
}

}  // namespace gr
