#include "platform/RegisterPlatform.h"

#include "platform/audio/RegisterAudio.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/render/RegisterRender.h"
#include "platform/ui/RegisterUi.h"

namespace gr {

void registerPlatformComponents(TypeRegistry& registry) {
    registerAudioComponents(registry);
    registerPhysicsComponents(registry);
    registerRenderComponents(registry);
    registerUiComponents(registry);
}

}  // namespace gr
