#pragma once

namespace gr {

class TypeRegistry;

// The run's components (truck, track builder, road, cameras, small
// behaviours), and the report sections "run" and "pools".
void registerRunComponents(TypeRegistry& registry);

}  // namespace gr
