#pragma once

namespace gr {
class TypeRegistry;
// Every component class of the platform and the game, once per process.
void registerAllComponents(TypeRegistry& registry);
}  // namespace gr
