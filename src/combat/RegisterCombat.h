#pragma once

namespace gr {

class TypeRegistry;

// The combat components (guns, fire buttons, projectiles, enemies, blasts and
// clean-up) and the "combat" report section.
void registerCombat(TypeRegistry& registry);

}  // namespace gr
