/*
 * Declares the call that adds the video components to a registry.
 */
#pragma once

namespace gr {
class TypeRegistry;
void registerVideoComponents(TypeRegistry& registry);
}  // namespace gr
