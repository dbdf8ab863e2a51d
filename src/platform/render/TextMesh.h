#pragma once
// Text in the 3D scene (floating dialogue lines, score labels). The glyphs are
// rastered at `fontSize` pixels and laid in the object's x-y plane, reading
// along +x, seen from its -z side (from a camera that looks along +z); one
// raster pixel is characterSize / 100 world units. `anchor` says which point of
// the text block sits at the object's origin; `alignment` aligns the lines.
// Fields: text, font, fontSize, characterSize, color, anchor, alignment, lineSpacing.

#include <string>
#include <string_view>

#include "platform/core/Fields.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/ui/TextLayout.h"

namespace gr {

class TypeRegistry;

class TextMesh : public Renderer {
public:
    static constexpr float kWorldUnitsPerPixel = 0.01f;

    static void registerType(TypeRegistry& registry);

    RenderKind renderKind() const override { return RenderKind::Text; }
    Bounds bounds() const override;

    const std::string& text() const { return text_; }
    void setText(std::string_view t);
    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    float characterSize() const { return characterSize_; }
    void setCharacterSize(float s) { characterSize_ = s; }
    int fontSize() const { return fontSize_; }
    void setFontSize(int s) { fontSize_ = s; }

    glm::vec4 tintColor() const override { return color_; }
    void setTintColor(const glm::vec4& rgba) override { color_ = rgba; }

    // The glyph mesh in local space, laid out again when something changed (needs the font, not GL).
    const Mesh& mesh();

private:
    std::string text_;
    std::string font_;
    int fontSize_ = 48;
    float characterSize_ = 1.0f;
    Color color_{1.0f};
    TextAlign anchor_ = TextAlign::MiddleCenter;
    TextAlign alignment_ = TextAlign::UpperLeft;
    float lineSpacing_ = 1.0f;

    Mesh mesh_{"text"};
    TextBlock block_;
    std::string builtText_;
    int builtSize_ = -1;
    float builtCharSize_ = -1.0f;
    TextAlign builtAnchor_ = TextAlign::MiddleCenter, builtAlign_ = TextAlign::UpperLeft;
    float builtSpacing_ = 0.0f;
    std::uint32_t builtAtlas_ = 0;
    std::string builtFont_;
};

}  // namespace gr
