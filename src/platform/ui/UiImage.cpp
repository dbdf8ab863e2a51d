/*
 * Turns a picture or a plain colour into quads or triangles for a 2D draw list. Drawing first
 * settles the tint, the texture coordinates and the aspect-fitted rectangle, then cuts that
 * rectangle by the fill method. Position and texture coordinates are cut by the same fraction, so
 * a partial fill hides part of the picture instead of squeezing it.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderFields.h"
#include "platform/ui/DrawList2D.h"

namespace gr {

namespace {
constexpr float kTwoPi = 6.28318530717958647692f;
}  // namespace

void UiImage::registerType(TypeRegistry& r) {
    r.add<UiImage>("UiImage")
        .field("sprite", &UiImage::sprite_)
        .field("color", &UiImage::color_)
        .field("fillMethod", &UiImage::fillMethod_)
        .field("fillOrigin", &UiImage::fillOrigin_)
        .field("fillClockwise", &UiImage::fillClockwise_)
        .field("fillAmount", &UiImage::fillAmount_)
        .field("preserveAspect", &UiImage::preserveAspect_)
        .field("raycastTarget", &UiImage::raycastTarget_);
}

void UiImage::setFillAmount(float f) { fillAmount_ = std::clamp(f, 0.0f, 1.0f); }

void UiImage::draw(DrawList2D& out, const glm::vec4& rectIn, const glm::vec4& tint) const {
    glm::vec4 c = color_ * tint;
    if (c.w <= 0.0f) return;
    const Texture* tex = sprite_ && sprite_->texture ? sprite_->texture.get() : nullptr;
    glm::vec4 uv(0, 0, 1, 1);
    // uvRect is a corner and a size, while the code below works with two opposite corners.
    if (sprite_) uv = {sprite_->uvRect.x, sprite_->uvRect.y, sprite_->uvRect.x + sprite_->uvRect.z, sprite_->uvRect.y + sprite_->uvRect.w};
    glm::vec4 rect = rectIn;
    if (preserveAspect_ && sprite_ && sprite_->pixelHeight() > 0.0f) {
        float want = sprite_->pixelWidth() / sprite_->pixelHeight();
        float w = rect.z - rect.x, h = rect.w - rect.y;
        // Shrinks the side that is too long and centres the result. A square sprite in a 200 x 100
        // rectangle has want = 1, so the width becomes 100 and x0 moves in by 50.
        if (h > 0.0f && w / h > want) {
            float nw = h * want;
            rect.x += (w - nw) * 0.5f;
            rect.z = rect.x + nw;
        } else if (w > 0.0f) {
            float nh = w / want;
            rect.y += (h - nh) * 0.5f;
            rect.w = rect.y + nh;
        }
    }
    // Clamped here as well as in setFillAmount, because the registered field points straight at
    // the member.
    const float f = std::clamp(fillAmount_, 0.0f, 1.0f);
    switch (fillMethod_) {
        case FillMethod::None: out.quad(rect, uv, c, tex); return;
        case FillMethod::Horizontal: {
            if (f <= 0.0f) return;
            glm::vec4 r = rect, u = uv;
            if (fillOrigin_ == 0) {
                r.z = rect.x + (rect.z - rect.x) * f;
                u.z = uv.x + (uv.z - uv.x) * f;
            } else {
                // Origin 1 keeps the right edge fixed: x from 100 to 300 with f = 0.25 leaves 250
                // to 300.
                r.x = rect.z - (rect.z - rect.x) * f;
                u.x = uv.z - (uv.z - uv.x) * f;
            }
            out.quad(r, u, c, tex);
            return;
        }
        case FillMethod::Vertical: {
            if (f <= 0.0f) return;
            glm::vec4 r = rect, u = uv;
            if (fillOrigin_ == 0) {
                r.w = rect.y + (rect.w - rect.y) * f;
                u.w = uv.y + (uv.w - uv.y) * f;
            } else {
                r.y = rect.w - (rect.w - rect.y) * f;
                u.y = uv.w - (uv.w - uv.y) * f;
            }
            out.quad(r, u, c, tex);
            return;
        }
        case FillMethod::Radial360: {
            if (f <= 0.0f) return;
            // A sweep from the top (origin 0) or the bottom (origin 1), clipped to the rectangle.
            const glm::vec2 centre((rect.x + rect.z) * 0.5f, (rect.y + rect.w) * 0.5f);
            const glm::vec2 half((rect.z - rect.x) * 0.5f, (rect.w - rect.y) * 0.5f);
            const float start = fillOrigin_ == 0 ? kTwoPi * 0.25f : -kTwoPi * 0.25f;
            const float dir = fillClockwise_ ? -1.0f : 1.0f;
            auto pointAt = [&](float a) {
                glm::vec2 d(std::cos(a), std::sin(a));
                // Stretches the unit direction until its larger component is 1. At 45 degrees d is
                // about (0.707, 0.707), k is 1.414 and the point is the corner (1, 1), which half
                // then scales to the rectangle. The larger component is at least 0.707, so the
                // division is never by zero.
                float k = 1.0f / std::max(std::abs(d.x), std::abs(d.y));  // out to the square's edge
                glm::vec2 p = centre + d * k * half;
                // The floor keeps a rectangle of zero width or height from dividing by zero.
                glm::vec2 t((p.x - rect.x) / std::max(1e-6f, rect.z - rect.x), (p.y - rect.y) / std::max(1e-6f, rect.w - rect.y));
                return Vertex2D{p, {uv.x + (uv.z - uv.x) * t.x, uv.y + (uv.w - uv.y) * t.y}, c};
            };
            const Vertex2D mid{centre, {(uv.x + uv.z) * 0.5f, (uv.y + uv.w) * 0.5f}, c};
            // The triangle count follows the filled part: 0.5 takes 16 triangles, and 0.01 rounds
            // up to one.
            const int steps = std::max(1, static_cast<int>(std::ceil(f * kRadialSteps)));
            for (int i = 0; i < steps; ++i) {
                float a0 = start + dir * kTwoPi * f * static_cast<float>(i) / static_cast<float>(steps);
                float a1 = start + dir * kTwoPi * f * static_cast<float>(i + 1) / static_cast<float>(steps);
                out.triangle(mid, pointAt(a0), pointAt(a1), tex);
            }
            return;
        }
    }
}

}  // namespace gr
