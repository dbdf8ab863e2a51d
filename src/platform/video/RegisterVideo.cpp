/*
 * Adds the full-screen movie component to the caller's type registry.
 */
#include "platform/video/RegisterVideo.h"

#include "platform/video/FullScreenMovie.h"

namespace gr {

void registerVideoComponents(TypeRegistry& registry) { FullScreenMovie::registerType(registry); }

}  // namespace gr
