/*
 * Turns the truck's entry into the trigger into a StartFiring call on the linked gun.
 */
#include "combat/weaponrange.h"

#include "combat/MachineGun.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "run/RunPhysics.h"

namespace gr {

void weaponrange::registerType(TypeRegistry& registry) {
    registry.add<weaponrange>("weaponrange").field("msgObject", &weaponrange::msgObject);
}

void weaponrange::onTriggerEnter(Collider& other) {
    if (objectOf(other).name() != "playertruck") return;
    // An unset reference, or an object without a MachineGun, leaves the entry without effect.
    if (GameObject* o = msgObject.get())
        if (auto* gun = o->getComponent<MachineGun>()) gun->StartFiring();
}

}  // namespace gr
