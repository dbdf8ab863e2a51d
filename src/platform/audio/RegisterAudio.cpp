/*
 * Passes the registry on to AudioSource, which registers its own type.
 */
#include "platform/audio/RegisterAudio.h"

#include "platform/audio/AudioSource.h"

namespace gr {

void registerAudioComponents(TypeRegistry& registry) { AudioSource::registerType(registry); }

}  // namespace gr
