/*
 * Schedules the destruction of its object at the moment it is enabled; no countdown is kept here.
 */
#include "combat/AutoDestroyObj.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

namespace gr {

void AutoDestroyObj::registerType(TypeRegistry& registry) { registry.add<AutoDestroyObj>("AutoDestroyObj"); }

void AutoDestroyObj::onEnable() { gameObject().engine().destroy(&gameObject(), kLifetime); }

}  // namespace gr
