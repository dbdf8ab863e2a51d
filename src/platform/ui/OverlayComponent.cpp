/*
 * Keeps the component on OverlaySystem's drawer list only between enabling and disabling.
 */
#include "platform/ui/OverlayComponent.h"

#include "platform/ui/OverlaySystem.h"

namespace gr {

void OverlayComponent::onEnable() { OverlaySystem::add(this); }
void OverlayComponent::onDisable() { OverlaySystem::remove(this); }

}  // namespace gr
