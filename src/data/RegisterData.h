#pragma once

namespace gr {
class TypeRegistry;
// Components and report sections of the game data.
void registerDataComponents(TypeRegistry& registry);
}  // namespace gr
