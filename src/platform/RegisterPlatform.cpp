#include "platform/RegisterPlatform.h"

#include "platform/audio/RegisterAudio.h"
#include "platform/core/TypeRegistry.h"

namespace gr {

void registerPlatformComponents(TypeRegistry& registry) { registerAudioComponents(registry); }

}  // namespace gr
