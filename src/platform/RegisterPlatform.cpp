#include "platform/RegisterPlatform.h"

#include "platform/core/TypeRegistry.h"
#include "platform/services/RegisterServices.h"

namespace gr {

void registerPlatformComponents(TypeRegistry& registry) { registerPlatformServices(registry); }

}  // namespace gr
