#pragma once
// A text in a UI rectangle: font size in canvas units, colour, alignment within
// the rectangle, wrapping at its width. The laid-out glyphs are kept until the
// text, its size or its rectangle change; a text set every frame to the same
// value costs nothing.
// Fields: text, font ("" for the default CJK font), fontSize, color, alignment
// ("upperLeft" ... "lowerRight"), wrap, lineSpacing.

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Tintable.h"
#include "platform/ui/TextLayout.h"

namespace gr {

class TypeRegistry;
class DrawList2D;

class UiText : public Component, public Tintable {
public:
    static void registerType(TypeRegistry& registry);

    const std::string& text() const { return text_; }
    void setText(std::string_view t);
    float fontSize() const { return fontSize_; }
    void setFontSize(float s) { fontSize_ = s; }
    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    TextAlign alignment() const { return alignment_; }
    void setAlignment(TextAlign a) { alignment_ = a; }
    const std::string& font() const { return font_; }
    void setFont(std::string_view f) { font_.assign(f); }

    glm::vec4 tintColor() const override { return color_; }
    void setTintColor(const glm::vec4& rgba) override { color_ = rgba; }

    // Adds its glyphs for a rectangle (screen pixels) at `scale` pixels per canvas unit.
    void draw(DrawList2D& out, const glm::vec4& rect, float scale, const glm::vec4& tint);
    // The last layout (tests look at its size and glyph count).
    const TextBlock& block() const { return block_; }

private:
    std::string text_;
    std::string font_;
    float fontSize_ = 36.0f;
    Color color_{1.0f};
    TextAlign alignment_ = TextAlign::UpperLeft;
    bool wrap_ = true;
    float lineSpacing_ = 1.0f;

    // What the cached layout was made for.
    TextBlock block_;
    std::string laidText_;
    int laidPixels_ = -1;
    float laidWidth_ = -1.0f;
    TextAlign laidAlign_ = TextAlign::UpperLeft;
    float laidSpacing_ = 0.0f;
    std::uint32_t laidAtlas_ = 0;
    const void* laidFont_ = nullptr;
};

}  // namespace gr
