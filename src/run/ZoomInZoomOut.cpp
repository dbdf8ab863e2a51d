/*
 * Writes the same halo strength into the global RenderSettings on every update, so a value set
 * elsewhere lasts until then.
 */
#include "run/ZoomInZoomOut.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderSettings.h"

namespace gr {

void ZoomInZoomOut::registerType(TypeRegistry& registry) { registry.add<ZoomInZoomOut>("ZoomInZoomOut"); }

void ZoomInZoomOut::onUpdate() { RenderSettings::setHaloStrength(kHaloStrength); }

}  // namespace gr
