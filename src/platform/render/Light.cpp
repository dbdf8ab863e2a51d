/*
 * Binds the light's scene fields and enters it in RenderWorld while enabled; main takes the front
 * of that list, or null when it is empty.
 */
#include "platform/render/Light.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderWorld.h"

namespace gr {

void Light::registerType(TypeRegistry& r) {
    r.add<Light>("Light").field("intensity", &Light::intensity_).field("color", &Light::color_);
}

Light* Light::main() { return RenderWorld::lights().empty() ? nullptr : RenderWorld::lights().front(); }

void Light::onEnable() { RenderWorld::add(this); }
void Light::onDisable() { RenderWorld::remove(this); }

}  // namespace gr
