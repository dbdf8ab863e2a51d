#pragma once
// A glow around an object (lamps, pickups, muzzle light): a soft additive
// sprite facing the camera, its strength scaled by the scene's halo strength.
// Fields: color, size (world units across).

#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace gr {

class TypeRegistry;

class Halo : public Component {
public:
    static void registerType(TypeRegistry& registry);

    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    float size() const { return size_; }
    void setSize(float s) { size_ = s; }

    void onEnable() override;
    void onDisable() override;

private:
    Color color_{1.0f, 0.9f, 0.6f, 1.0f};
    float size_ = 1.0f;
};

}  // namespace gr
