#pragma once

namespace gr {
class TypeRegistry;
// The engine's own components (physics, rendering, sound, UI) and report sections.
void registerPlatformComponents(TypeRegistry& registry);
}  // namespace gr
