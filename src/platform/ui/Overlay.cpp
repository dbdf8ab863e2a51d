/*
 * Draws labels, textures and buttons for the current pass and tests buttons against that pass's
 * clicks. With out_ null the drawing is skipped, but the hit tests still run. Hit tests use
 * rectangles with a top left origin, while everything drawn goes through toScreen() first.
 */
#include "platform/ui/Overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/DrawList2D.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/window/Screen.h"

namespace gr {

namespace {
constexpr glm::vec4 kButtonBackground{0.12f, 0.12f, 0.14f, 0.82f};  // a plain dark button when the style gives none
}  // namespace

float Overlay::screenWidth() const { return static_cast<float>(Screen::width()); }
float Overlay::screenHeight() const { return static_cast<float>(Screen::height()); }

void Overlay::setDepth(int depth) {
    depth_ = depth;
    if (out_) out_->setDepth(depth);
}

// The right and bottom edges are outside, so two buttons that touch never both contain a point on
// their shared edge.
bool Overlay::inside(const glm::vec4& r, const glm::vec2& p) { return p.x >= r.x && p.x < r.x + r.z && p.y >= r.y && p.y < r.y + r.w; }

// On a screen 720 high, {10, 20, 100, 30} becomes {10, 670, 110, 700}.
glm::vec4 Overlay::toScreen(const glm::vec4& r) const {
    const float h = screenHeight();
    return {r.x, h - (r.y + r.w), r.x + r.z, h - r.y};
}

void Overlay::drawTexture(const glm::vec4& rect, const Texture* texture, const glm::vec4& color) {
    if (!out_) return;
    out_->quad(toScreen(rect), {0, 0, 1, 1}, color, texture);
}

void Overlay::label(const glm::vec4& rect, std::string_view text, const TextStyle& style) {
    if (!out_) return;
    const glm::vec4 r = toScreen(rect);
    if (style.background.w > 0.0f) out_->quad(r, {0, 0, 1, 1}, style.background, nullptr);
    if (text.empty() || style.color.w <= 0.0f) return;
    Font* font = FontLibrary::get(style.font, static_cast<int>(std::lround(style.fontSize)));
    if (!font) return;
    TextLayout::layout(text, *font, style.wrap ? rect.z : 0.0f, style.alignment, 1.0f, scratch_);
    // With wrapping the block is at least as wide as the rectangle, so x moves only when a line
    // overflows. Vertically, a 20 pixel block centred in a 40 pixel rectangle starts 10 below its
    // top edge.
    const glm::vec2 topLeft(r.x + (rect.z - scratch_.size.x) * alignX(style.alignment), r.w - (rect.w - scratch_.size.y) * alignY(style.alignment));
    out_->text(scratch_, {std::round(topLeft.x), std::round(topLeft.y)}, 1.0f, style.color, GlyphAtlas::get().texture().get());
}

bool Overlay::invisibleButton(const glm::vec4& rect) {
    for (int i = 0; i < clickCount_; ++i) {
        Click& c = clicks_[static_cast<std::size_t>(i)];
        // Both ends must lie inside, so sliding off before letting go cancels the press.
        if (!c.used && inside(rect, c.from) && inside(rect, c.to)) {
            c.used = true;  // one press, one button: the first that claims it
            return true;
        }
    }
    return false;
}

bool Overlay::held(const glm::vec4& rect) const {
    for (int i = 0; i < heldCount_; ++i)
        if (inside(rect, held_[static_cast<std::size_t>(i)])) return true;
    return false;
}

bool Overlay::button(const glm::vec4& rect, std::string_view text, const TextStyle& style) {
    if (out_) {
        TextStyle s = style;
        if (s.background.w <= 0.0f) s.background = kButtonBackground;
        if (held(rect)) s.background = glm::vec4(glm::vec3(s.background) * 0.7f, s.background.w);
        if (text.empty()) {
            out_->quad(toScreen(rect), {0, 0, 1, 1}, s.background, nullptr);
        } else {
            // UpperLeft is also the style's default, so one set on purpose is centred too.
            if (style.alignment == TextAlign::UpperLeft) s.alignment = TextAlign::MiddleCenter;  // captions sit in the middle
            label(rect, text, s);
        }
    }
    // Outside the drawing branch, so that headless runs get the same answer.
    return invisibleButton(rect);
}

}  // namespace gr
