/*
 * Draws a text into a screen rectangle, laying its glyphs out again only when something that
 * shapes them has changed. The inputs of the last layout are stored beside the result and compared
 * on each draw. Colour is not among them, so fading a text reuses its layout.
 */
#include "platform/ui/UiText.h"

#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/ui/DrawList2D.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/GlyphAtlas.h"

namespace gr {

void UiText::registerType(TypeRegistry& r) {
    r.add<UiText>("UiText")
        .field("text", &UiText::text_)
        .field("font", &UiText::font_)
        .field("fontSize", &UiText::fontSize_)
        .field("color", &UiText::color_)
        .field("alignment", &UiText::alignment_)
        .field("wrap", &UiText::wrap_)
        .field("lineSpacing", &UiText::lineSpacing_);
}

void UiText::setText(std::string_view t) {
    if (t != text_) text_.assign(t);
}

void UiText::draw(DrawList2D& out, const glm::vec4& rect, float scale, const glm::vec4& tint) {
    if (text_.empty()) return;
    const glm::vec4 c = color_ * tint;
    if (c.w <= 0.0f) return;
    // Glyphs are laid out at their final pixel size: 36 units at scale 1.5 are 54 pixels.
    const int pixels = static_cast<int>(std::lround(fontSize_ * scale));
    if (pixels < FontLibrary::kMinPixelSize) return;
    Font* font = FontLibrary::get(font_, pixels);
    if (!font) return;
    const float width = rect.z - rect.x, height = rect.w - rect.y;
    const float wrapWidth = wrap_ ? width : 0.0f;
    GlyphAtlas& atlas = GlyphAtlas::get();
    // Half a pixel of slack in the width keeps rounding noise from forcing a new layout. A change
    // of atlas generation forces one, and an incomplete block is tried again on the next draw.
    if (laidPixels_ != pixels || laidFont_ != font || laidText_ != text_ || std::abs(laidWidth_ - wrapWidth) > 0.5f ||
        laidAlign_ != alignment_ || laidSpacing_ != lineSpacing_ || laidAtlas_ != atlas.generation() || !block_.complete) {
        TextLayout::layout(text_, *font, wrapWidth, alignment_, lineSpacing_, block_);
        laidText_ = text_;
        laidPixels_ = pixels;
        laidFont_ = font;
        laidWidth_ = wrapWidth;
        laidAlign_ = alignment_;
        laidSpacing_ = lineSpacing_;
        laidAtlas_ = atlas.generation();
    }
    // Screen y grows upwards, so the block hangs down from rect.w. Rounding the corner keeps the
    // glyphs on whole pixels.
    const glm::vec2 topLeft(rect.x + (width - block_.size.x) * alignX(alignment_), rect.w - (height - block_.size.y) * alignY(alignment_));
    out.text(block_, {std::round(topLeft.x), std::round(topLeft.y)}, 1.0f, c, atlas.texture().get());
}

}  // namespace gr
