/*
 * Declares the entry point that adds the localization components to a registry.
 */
#pragma once

namespace gr {
class TypeRegistry;
void registerLocalizationComponents(TypeRegistry& registry);
}  // namespace gr
