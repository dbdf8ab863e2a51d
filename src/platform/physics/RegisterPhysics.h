#pragma once

namespace gr {
class TypeRegistry;
// Colliders and rigid bodies with their scene-set fields.
void registerPhysicsComponents(TypeRegistry& registry);
}  // namespace gr
