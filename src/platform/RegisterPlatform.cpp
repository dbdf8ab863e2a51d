#include "platform/RegisterPlatform.h"

#include "platform/audio/RegisterAudio.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RegisterRender.h"
#include "platform/ui/RegisterUi.h"
#include "platform/physics/RegisterPhysics.h"

namespace gr {

void registerPlatformComponents(TypeRegistry& registry) {
    registerAudioComponents(registry);
    registerRenderComponents(registry);
    registerUiComponents(registry);
    registerPhysicsComponents(registry);
}

}  // namespace gr
