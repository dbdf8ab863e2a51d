/*
 * Enters a canvas in the shared UI system while it is enabled, works out its scale, and asks for
 * the frame's input on update.
 */
#include "platform/ui/UiCanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/UiSystem.h"

namespace gr {

void UiCanvas::registerType(TypeRegistry& r) {
    r.add<UiCanvas>("UiCanvas")
        .field("referenceResolution", &UiCanvas::reference_)
        .field("match", &UiCanvas::match_)
        .field("sortOrder", &UiCanvas::sortOrder_);
}

float UiCanvas::scaleFactor(float w, float h) const {
    const float rw = std::max(reference_.x, kMinReference), rh = std::max(reference_.y, kMinReference);
    if (w <= 0.0f || h <= 0.0f) return 1.0f;
    const float m = std::clamp(match_, 0.0f, 1.0f);
    // Averaging logarithms lets a doubling and a halving cancel out: a 1920 x 1080 reference in a
    // 3840 x 540 window with match 0.5 gives 2^(0.5 - 0.5) = 1.
    return std::exp2((1.0f - m) * std::log2(w / rw) + m * std::log2(h / rh));
}

void UiCanvas::onEnable() {
    nodes_.reserve(256);  // a full HUD with its popups
    UiSystem::add(this);
}

void UiCanvas::onDisable() { UiSystem::remove(this); }

void UiCanvas::onUpdate() { UiSystem::processInput(gameObject().engine()); }

}  // namespace gr
