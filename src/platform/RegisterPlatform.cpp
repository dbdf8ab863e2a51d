#include "platform/RegisterPlatform.h"

#include "platform/core/TypeRegistry.h"

namespace gr {

void registerPlatformComponents(TypeRegistry&) {}

}  // namespace gr
