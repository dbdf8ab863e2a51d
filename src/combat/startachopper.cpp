/*
 * Passes the truck's entry into the trigger on to the parent object as a StartChopper message.
 */
#include "combat/startachopper.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "run/RunPhysics.h"
#include "run/carscript.h"

namespace gr {

void startachopper::registerType(TypeRegistry& registry) { registry.add<startachopper>("startachopper"); }

void startachopper::onTriggerEnter(Collider& other) { triggerEntered(objectOf(other)); }

void startachopper::triggerEntered(GameObject& other) {
    if (other.name() != "playertruck" || carscript::stromstatus == carscript::StromStatus::running) return;
    // Without a parent nothing happens; nothing is remembered here, so each accepted entry sends
    // the message again.
    if (Transform* p = transform().parent()) p->gameObject().sendMessage("StartChopper");
}

}  // namespace gr
