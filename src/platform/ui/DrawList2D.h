#pragma once
// Screen-space triangles for the UI and the immediate-mode overlay, in pixels
// with the origin at the bottom left. Built on the CPU each frame (headless
// runs skip it), drawn by the renderer in order; consecutive pieces with the
// same texture become one draw call. Storage is kept between frames.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace gr {

class Texture;
struct TextBlock;

struct Vertex2D {
    glm::vec2 pos;
    glm::vec2 uv;
    glm::vec4 color;
};

struct DrawCmd2D {
    const Texture* texture;    // null for plain colours
    std::uint32_t first;       // first vertex
    std::uint32_t count;       // vertices (three per triangle)
    int depth = 0;             // overlay depth: lower is in front
    std::uint32_t order = 0;   // submission order, for a stable sort
};

class DrawList2D {
public:
    DrawList2D();

    void clear();
    const std::vector<Vertex2D>& vertices() const { return vertices_; }
    const std::vector<DrawCmd2D>& commands() const { return commands_; }

    // Everything added from now on carries this depth (overlay passes).
    void setDepth(int depth) { depth_ = depth; }
    // Back to front by depth, keeping submission order among equals.
    void sortByDepth();

    // rect = x0, y0, x1, y1; uv = u0, v0, u1, v1.
    void quad(const glm::vec4& rect, const glm::vec4& uv, const glm::vec4& color, const Texture* texture);
    void triangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, const Texture* texture);
    // A laid-out text whose block's top left sits at `topLeft` (screen pixels, y up); `scale` maps layout pixels.
    void text(const TextBlock& block, const glm::vec2& topLeft, float scale, const glm::vec4& color, const Texture* atlas,
              const glm::vec4* clip = nullptr);

private:
    void reserveCommand(const Texture* texture, std::uint32_t vertexCount);

    std::vector<Vertex2D> vertices_;
    std::vector<DrawCmd2D> commands_;
    int depth_ = 0;
};

}  // namespace gr
