/*
 * Appends triangles to one vertex array and keeps commands, each covering a run of that array with
 * one texture and depth. An adding call first reserves its vertices in a command, then appends
 * exactly that many. Sorting reorders the commands only.
 */
#include "platform/ui/DrawList2D.h"

#include <algorithm>

#include "platform/ui/TextLayout.h"

namespace gr {

namespace {
constexpr std::size_t kReservedVertices = 24 * 1024;  // a busy HUD with long texts stays inside this
constexpr std::size_t kReservedCommands = 512;
}  // namespace

DrawList2D::DrawList2D() {
    vertices_.reserve(kReservedVertices);
    commands_.reserve(kReservedCommands);
}

// Depth returns to 0 so that a frame ending in an overlay pass doesn't hand its depth to the next.
void DrawList2D::clear() {
    vertices_.clear();
    commands_.clear();
    depth_ = 0;
}

// Must run before the vertices are appended, since the array's size is taken as their start. Two
// quads with one texture and depth give first 0, count 6, then 0 + 6 == 6, so count becomes 12.
void DrawList2D::reserveCommand(const Texture* texture, std::uint32_t n) {
    if (!commands_.empty()) {
        DrawCmd2D& last = commands_.back();
        if (last.texture == texture && last.depth == depth_ && last.first + last.count == vertices_.size()) {
            last.count += n;
            return;
        }
    }
    commands_.push_back({texture, static_cast<std::uint32_t>(vertices_.size()), n, depth_, static_cast<std::uint32_t>(commands_.size())});
}

void DrawList2D::quad(const glm::vec4& r, const glm::vec4& uvIn, const glm::vec4& c, const Texture* texture) {
    if (c.w <= 0.0f || r.z <= r.x || r.w <= r.y) return;
    // A plain colour (no texture) is drawn without a texture lookup: its own command.
    const glm::vec4 uv = texture ? uvIn : glm::vec4(0.0f);
    reserveCommand(texture, 6);
    const Vertex2D bl{{r.x, r.y}, {uv.x, uv.y}, c}, br{{r.z, r.y}, {uv.z, uv.y}, c};
    const Vertex2D tr{{r.z, r.w}, {uv.z, uv.w}, c}, tl{{r.x, r.w}, {uv.x, uv.w}, c};
    vertices_.insert(vertices_.end(), {bl, br, tr, bl, tr, tl});
}

void DrawList2D::triangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, const Texture* texture) {
    reserveCommand(texture, 3);
    vertices_.insert(vertices_.end(), {a, b, c});
}

void DrawList2D::text(const TextBlock& block, const glm::vec2& topLeft, float scale, const glm::vec4& color, const Texture* atlas,
                      const glm::vec4* clip) {
    if (color.w <= 0.0f) return;
    for (const GlyphQuad& q : block.quads) {
        // Layout y runs down from the block's top; the screen's runs up.
        glm::vec4 r(topLeft.x + q.min.x * scale, topLeft.y - q.max.y * scale, topLeft.x + q.max.x * scale, topLeft.y - q.min.y * scale);
        // Drops only glyphs wholly outside the clip; one crossing its edge is drawn whole.
        if (clip && (r.z < clip->x || r.x > clip->z || r.w < clip->y || r.y > clip->w)) continue;
        quad(r, {q.uvMin.x, q.uvMin.y, q.uvMax.x, q.uvMax.y}, color, atlas);
    }
}

void DrawList2D::sortByDepth() {
    // std::sort isn't stable, so order decides ties: depths 0, 5, 0 come out as 5, 0, 0 with the
    // earlier 0 still ahead.
    std::sort(commands_.begin(), commands_.end(), [](const DrawCmd2D& a, const DrawCmd2D& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.order < b.order;
    });
}

}  // namespace gr
