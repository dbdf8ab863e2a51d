#include "platform/RegisterPlatform.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/RegisterPhysics.h"

namespace gr {

void registerPlatformComponents(TypeRegistry& registry) { registerPhysicsComponents(registry); }

}  // namespace gr
