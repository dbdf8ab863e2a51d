/*
 * Fills a TypeRegistry with the component classes by calling the register function of each module
 * in turn, the platform's first.
 */
#include "app/Registration.h"

#include "animation/RegisterAnimation.h"
#include "combat/RegisterCombat.h"
#include "data/RegisterData.h"
#include "frontend/RegisterFrontend.h"
#include "hud/RegisterHud.h"
#include "input/RegisterInput.h"
#include "localization/RegisterLocalization.h"
#include "platform/RegisterPlatform.h"
#include "platform/core/TypeRegistry.h"
#include "run/RegisterRun.h"
#include "sceneutil/RegisterSceneutil.h"

namespace gr {

void registerAllComponents(TypeRegistry& registry) {
    // The flag belongs to the process, not to the registry: after the first call, a call with
    // another TypeRegistry returns at once and adds nothing to it.
    static bool done = false;
    if (done) return;
    done = true;
    registerPlatformComponents(registry);
    registerDataComponents(registry);
    registerLocalizationComponents(registry);
    registerAnimationComponents(registry);
    registerSceneutilComponents(registry);
    registerInputComponents(registry);
    registerRunComponents(registry);
    registerCombat(registry);
    registerFrontend(registry);
    registerHudComponents(registry);
}

}  // namespace gr
