#pragma once
// Holds the scene's halo (glow) strength at 0.5.

#include "platform/core/Component.h"

namespace gr {

class TypeRegistry;

class ZoomInZoomOut : public Component {
public:
    static constexpr float kHaloStrength = 0.5f;

    static void registerType(TypeRegistry& registry);
    void onUpdate() override;
};

}  // namespace gr
