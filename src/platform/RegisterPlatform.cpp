#include "platform/RegisterPlatform.h"

#include "platform/audio/RegisterAudio.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/services/RegisterServices.h"

namespace gr {

void registerPlatformComponents(TypeRegistry& registry) {
    registerAudioComponents(registry);
    registerPhysicsComponents(registry);
    registerPlatformServices(registry);
}

}  // namespace gr
