/*
 * Turns the four wheels of a truck model and draws three buttons that change its material. The
 * wheels are looked up once in onCreate and kept as references, and onUpdate skips the missing
 * ones. Button i paints with entry i of matColor, so the materials must be in the order of
 * kColourNames.
 */
#include "frontend/RotateModel.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderFields.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Overlay.h"

namespace gr {

void RotateModel::registerType(TypeRegistry& registry) {
    registry.add<RotateModel>("RotateModel")
        .field("matColor", &RotateModel::matColor)
        .field("wheelSpeed", &RotateModel::wheelSpeed)
        .field("showColourButtons", &RotateModel::showColourButtons);
}

void RotateModel::onCreate() {
    // The model's own wheels: every truck on the stage has wheels of these names.
    static constexpr const char* kWheels[4] = {"FL", "FR", "RL", "RR"};
    for (int i = 0; i < 4; ++i) {
        Transform* t = transform().find(kWheels[i]);
        // The model's own wheel comes first because other trucks use the same names; the
        // engine-wide search is only the fallback.
        wheels_[i] = t ? &t->gameObject() : gameObject().engine().find(kWheels[i]);
    }
}

void RotateModel::onUpdate() {
    for (ObjectRef& w : wheels_)
        if (GameObject* wheel = w.get()) wheel->transform().rotate({0.0f, 0.0f, -wheelSpeed});
}

void RotateModel::paint(int index) {
    if (index < 0 || index >= static_cast<int>(matColor.size()) || !matColor[static_cast<std::size_t>(index)]) return;
    const auto& children = transform().children();
    if (children.empty()) return;
    // Only the first child is painted, so the part that takes the colour must stay first in the
    // model.
    if (auto* r = children[0]->gameObject().getComponent<Renderer>()) r->setMaterial(matColor[static_cast<std::size_t>(index)]);
}

void RotateModel::onOverlay(Overlay& overlay) {
    if (!showColourButtons) return;
    const float x = overlay.screenWidth() - kButtonSize;
    // The buttons are 100 pixels high and start at 0, 110 and 220, which leaves gaps of 10.
    for (int i = 0; i < 3; ++i)
        if (overlay.button({x, 110.0f * static_cast<float>(i), kButtonSize, kButtonSize}, kColourNames[i])) paint(i);
}

}  // namespace gr
