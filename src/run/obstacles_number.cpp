/*
 * Makes the component known by name, without fields or methods.
 */
#include "run/obstacles_number.h"

#include "platform/core/TypeRegistry.h"

namespace gr {

void obstacles_number::registerType(TypeRegistry& registry) { registry.add<obstacles_number>("obstacles_number"); }

}  // namespace gr
