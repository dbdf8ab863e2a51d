#include "platform/RegisterPlatform.h"

#include "platform/audio/RegisterAudio.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/RegisterPhysics.h"

namespace gr {

void registerPlatformComponents(TypeRegistry& registry) {
    registerAudioComponents(registry);
    registerPhysicsComponents(registry);
}

}  // namespace gr
