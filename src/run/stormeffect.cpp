/*
 * Forwards a damage message received here, amount unchanged, to the truck, which is looked up by
 * name each time; with no truck it is dropped.
 */
#include "run/stormeffect.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

namespace gr {

void stormeffect::registerType(TypeRegistry& registry) {
    registry.add<stormeffect>("stormeffect").method("DecreasePlayerLife", &stormeffect::DecreasePlayerLife);
}

void stormeffect::DecreasePlayerLife(int damage) {
    if (GameObject* truck = gameObject().engine().find("playertruck")) truck->sendMessage("DecreasePlayerLife", damage);
}

}  // namespace gr
