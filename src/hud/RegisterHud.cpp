/*
 * Registers the HUD component type, then adds the report section that reads it.
 */
#include "hud/RegisterHud.h"

#include "hud/GameplayUI.h"
#include "hud/HudReport.h"
#include "platform/core/TypeRegistry.h"

namespace gr {

void registerHudComponents(TypeRegistry& registry) {
    GameplayUI::registerType(registry);
    addHudReport();
}

}  // namespace gr
