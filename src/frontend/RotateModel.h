#pragma once
// A truck model on the selection stage: its wheels turn, and three screen
// buttons at the right edge paint the model red, yellow or blue (not stored).

#include <vector>

#include "platform/core/ObjectRef.h"
#include "platform/render/Material.h"
#include "platform/ui/OverlayComponent.h"

namespace gr {

class TypeRegistry;

class RotateModel : public OverlayComponent {
public:
    static constexpr float kButtonSize = 100.0f;  // pixels
    static constexpr const char* kColourNames[3] = {"Red", "Yellow", "Blue"};

    static void registerType(TypeRegistry& registry);

    std::vector<MaterialPtr> matColor;  // scene: the three paints
    float wheelSpeed = 5.0f;            // degrees a frame
    bool showColourButtons = false;     // scene: whether the paint buttons are drawn

    void onCreate() override;
    void onUpdate() override;
    void onOverlay(Overlay& overlay) override;
    void paint(int index);

private:
    ObjectRef wheels_[4];
};

}  // namespace gr
