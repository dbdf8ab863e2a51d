#pragma once

namespace gr {
class TypeRegistry;
// Cameras, lights, mesh filters and renderers, 3D text, particles, glows and the scene's render settings.
void registerRenderComponents(TypeRegistry& registry);
}  // namespace gr
