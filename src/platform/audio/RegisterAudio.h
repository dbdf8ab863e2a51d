#pragma once

namespace gr {
class TypeRegistry;
// The sound components: AudioSource.
void registerAudioComponents(TypeRegistry& registry);
}  // namespace gr
