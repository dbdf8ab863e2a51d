/*
 * Gathers the engine's component registration in one call that passes the same registry to each
 * subsystem's own function, so a further subsystem needs a line here to be registered with the
 * others.
 */
#include "platform/RegisterPlatform.h"

#include "platform/audio/RegisterAudio.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/render/RegisterRender.h"
#include "platform/services/RegisterServices.h"
#include "platform/ui/RegisterUi.h"
#include "platform/video/RegisterVideo.h"

namespace gr {

void registerPlatformComponents(TypeRegistry& registry) {
    registerAudioComponents(registry);
    registerPhysicsComponents(registry);
    registerRenderComponents(registry);
    registerUiComponents(registry);
    registerPlatformServices(registry);
    registerVideoComponents(registry);
}

}  // namespace gr
