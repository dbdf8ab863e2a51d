#pragma once
// A picture or a plain colour filling its UI rectangle. Filled images show only
// part of themselves: fillAmount (0..1) of the width, the height or a sweep
// around the centre — the life bar is a horizontal fill. Images catch touches
// (raycastTarget) so what lies under them is not pressed through them.
// Fields: sprite, color, fillMethod ("none", "horizontal", "vertical",
// "radial360"), fillOrigin (0 left / bottom / top for the sweep, 1 right / top),
// fillClockwise, fillAmount, preserveAspect, raycastTarget.

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Tintable.h"
#include "platform/render/Sprite.h"

namespace gr {

class TypeRegistry;
class DrawList2D;

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
constexpr auto enumMembers(FillMethod*) {
    return std::array{EnumMember{"none", 0}, EnumMember{"horizontal", 1}, EnumMember{"vertical", 2}, EnumMember{"radial360", 3}};
}

class UiImage : public Component, public Tintable {
public:
    static constexpr int kRadialSteps = 32;  // triangles of a full sweep; smooth at any HUD size

    static void registerType(TypeRegistry& registry);

    const SpritePtr& sprite() const { return sprite_; }
    void setSprite(SpritePtr s) { sprite_ = std::move(s); }
    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f);  // clamped to [0, 1]
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool r) { raycastTarget_ = r; }

    glm::vec4 tintColor() const override { return color_; }
    void setTintColor(const glm::vec4& rgba) override { color_ = rgba; }

    // Adds its triangles for a rectangle (x0, y0, x1, y1 in screen pixels).
    void draw(DrawList2D& out, const glm::vec4& rect, const glm::vec4& tint) const;

private:
    SpritePtr sprite_;
    Color color_{1.0f};
    FillMethod fillMethod_ = FillMethod::None;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
    bool raycastTarget_ = true;
};

}  // namespace gr
