#pragma once

namespace gr {
class TypeRegistry;
// Components of the scene utilities: the fade, the blur, the sound system.
// EventDispatcher is a plain object kept inside components, so it registers
// nothing itself.
void registerSceneutilComponents(TypeRegistry& registry);
}  // namespace gr
