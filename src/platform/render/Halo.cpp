/*
 * Binds the halo's two scene fields and enters it in RenderWorld while it is enabled.
 */
#include "platform/render/Halo.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderWorld.h"

namespace gr {

void Halo::registerType(TypeRegistry& r) { r.add<Halo>("Halo").field("color", &Halo::color_).field("size", &Halo::size_); }

void Halo::onEnable() { RenderWorld::add(this); }
void Halo::onDisable() { RenderWorld::remove(this); }

}  // namespace gr
