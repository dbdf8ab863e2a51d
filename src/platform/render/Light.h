#pragma once
// The scene's directional light: it shines along its object's +z. The renderer
// uses the first enabled one; intensity 0 leaves only the ambient light (the
// storm darkens the road that way between flashes).

#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace gr {

class TypeRegistry;

class Light : public Component {
public:
    static void registerType(TypeRegistry& registry);
    // The first enabled light of the loaded scenes, or none.
    static Light* main();

    float intensity() const { return intensity_; }
    void setIntensity(float i) { intensity_ = i; }
    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }

    void onEnable() override;
    void onDisable() override;

private:
    float intensity_ = 1.0f;
    Color color_{1.0f, 0.96f, 0.88f, 1.0f};  // warm daylight
};

}  // namespace gr
