/*
 * Registers the marker by name, with no fields or methods.
 */
#include "combat/ExplosionAdvanced.h"

#include "platform/core/TypeRegistry.h"

namespace gr {

void ExplosionAdvanced::registerType(TypeRegistry& registry) { registry.add<ExplosionAdvanced>("ExplosionAdvanced"); }

}  // namespace gr
