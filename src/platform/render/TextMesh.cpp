/*
 * Lays text out as glyph quads in local space and keeps them until an input changes. Setters and
 * registered fields just store values; mesh() compares these with the copies taken at the last
 * build and rebuilds on a difference. bounds() measures the mesh as last built, so after a change
 * mesh() has to run first, as GlRenderer::gather does.
 */
#include "platform/render/TextMesh.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/GlyphAtlas.h"

namespace gr {

void TextMesh::registerType(TypeRegistry& r) {
    r.add<TextMesh>("TextMesh")
        .field("text", &TextMesh::text_)
        .field("font", &TextMesh::font_)
        .field("fontSize", &TextMesh::fontSize_)
        .field("characterSize", &TextMesh::characterSize_)
        .field("color", &TextMesh::color_)
        .field("anchor", &TextMesh::anchor_)
        .field("alignment", &TextMesh::alignment_)
        .field("lineSpacing", &TextMesh::lineSpacing_);
}

void TextMesh::setText(std::string_view t) {
    if (t != text_) text_.assign(t);
}

Bounds TextMesh::bounds() const { return mesh_.bounds().transformed(transform().localToWorld()); }

const Mesh& TextMesh::mesh() {
    GlyphAtlas& atlas = GlyphAtlas::get();
    // Colour is not compared: the vertices are white and the renderer passes color_ separately, so
    // a recolour needs no new layout. An incomplete block is laid out again on the next call.
    if (builtText_ == text_ && builtSize_ == fontSize_ && builtCharSize_ == characterSize_ && builtAnchor_ == anchor_ &&
        builtAlign_ == alignment_ && builtSpacing_ == lineSpacing_ && builtAtlas_ == atlas.generation() && builtFont_ == font_ &&
        block_.complete)
        return mesh_;
    builtText_ = text_;
    builtSize_ = fontSize_;
    builtCharSize_ = characterSize_;
    builtAnchor_ = anchor_;
    builtAlign_ = alignment_;
    builtSpacing_ = lineSpacing_;
    // Read before the layout runs: if the layout moves the generation on, the next call sees the
    // difference and builds again.
    builtAtlas_ = atlas.generation();
    builtFont_ = font_;

    Font* font = text_.empty() ? nullptr : FontLibrary::get(font_, fontSize_);
    if (!font) {
        mesh_.clear();
        block_.quads.clear();
        // Marks the empty result as finished; otherwise the test above could keep failing and
        // repeat the font lookup.
        block_.complete = true;
        return mesh_;
    }
    // Alignment inside the block uses the horizontal part only; the anchor places the block.
    const TextAlign lines = static_cast<TextAlign>(static_cast<int>(alignment_) % 3);
    TextLayout::layout(text_, *font, 0.0f, lines, lineSpacing_, block_);
    const float k = characterSize_ * kWorldUnitsPerPixel;
    const glm::vec2 origin(-block_.size.x * alignX(anchor_), block_.size.y * alignY(anchor_));  // block top-left in layout pixels
    static thread_local std::vector<glm::vec3> v;
    static thread_local std::vector<glm::vec2> uv;
    static thread_local std::vector<glm::vec4> col;
    static thread_local std::vector<std::uint32_t> tri;
    v.clear();
    uv.clear();
    col.clear();
    tri.clear();
    for (const GlyphQuad& q : block_.quads) {
        const auto base = static_cast<std::uint32_t>(v.size());
        const float x0 = (origin.x + q.min.x) * k, x1 = (origin.x + q.max.x) * k;
        // Layout y grows downward, mesh y upward, so y is subtracted and min and max trade places:
        // with origin.y 20, a glyph from 10 to 30 spans 10 down to -10 before scaling.
        const float y0 = (origin.y - q.max.y) * k, y1 = (origin.y - q.min.y) * k;
        v.insert(v.end(), {{x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}, {x0, y0, 0}});  // top-left, top-right, bottom-right, bottom-left
        uv.insert(uv.end(), {{q.uvMin.x, q.uvMax.y}, {q.uvMax.x, q.uvMax.y}, {q.uvMax.x, q.uvMin.y}, {q.uvMin.x, q.uvMin.y}});
        col.insert(col.end(), 4, glm::vec4(1.0f));
        // Both triangles run clockwise seen from -z, the winding the renderer takes as the front.
        tri.insert(tri.end(), {base, base + 1, base + 3, base + 1, base + 2, base + 3});
    }
    mesh_.clear();
    mesh_.setVertices(v);
    mesh_.setUvs(uv);
    mesh_.setColors(col);
    mesh_.setTriangles(tri);
    return mesh_;
}

}  // namespace gr
