#pragma once

namespace gr {

class TypeRegistry;

// The touch dispatcher and observers, the touch demo listener, the script's
// touch targets and the report's "touches" section.
void registerInputComponents(TypeRegistry& registry);

}  // namespace gr
