/*
 * Declares the one call that registers the HUD's type and report.
 */
#pragma once

namespace gr {
class TypeRegistry;
void registerHudComponents(TypeRegistry& registry);
}  // namespace gr
