#include "platform/render/Mesh.h"

namespace gr {

Mesh::Mesh(std::string name) : name_(std::move(name)) {}

// The version, GPU slot and far mesh are left at their defaults: each mesh releases its own slot
// on destruction, so two must not share one.
Mesh::Mesh(const Mesh& other)
    : name_(other.name_),
      vertices_(other.vertices_),
      uvs_(other.uvs_),
      colors_(other.colors_),
      triangles_(other.triangles_),
      bounds_(other.bounds_) {}

Mesh::~Mesh() { GpuResources::release(gpu_); }

void Mesh::setVertices(const glm::vec3* v, std::size_t n) {
    vertices_.assign(v, v + n);
    recalculateBounds();
    changed();
}

void Mesh::setUvs(const glm::vec2* uv, std::size_t n) {
    uvs_.assign(uv, uv + n);
    changed();
}

void Mesh::setColors(const glm::vec4* c, std::size_t n) {
    colors_.assign(c, c + n);
    changed();
}

void Mesh::setTriangles(const std::uint32_t* idx, std::size_t n) {
    triangles_.assign(idx, idx + n);
    changed();
}

// Sized by the vertices present now, so it has to come after setVertices(); on an empty mesh it
// leaves no colours.
void Mesh::setColor(const glm::vec4& c) {
    colors_.assign(vertices_.size(), c);
    changed();
}

void Mesh::clear() {
    vertices_.clear();
    uvs_.clear();
    colors_.clear();
    triangles_.clear();
    bounds_ = {};
    changed();
}

void Mesh::append(const Mesh& other, const glm::mat4& m, const glm::vec4& tint) {
    // The other mesh's indices count from its own first vertex: with 4 vertices already here, its
    // index 2 becomes 6.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    // Missing channels of either side are filled, so the result stays consistent.
    if (uvs_.size() < vertices_.size()) uvs_.resize(vertices_.size(), glm::vec2(0.0f));
    // White leaves the vertices already here looking as before; the tint applies to the added ones
    // only.
    if (colors_.size() < vertices_.size()) colors_.resize(vertices_.size(), glm::vec4(1.0f));
    for (std::size_t i = 0; i < other.vertices_.size(); ++i) {
        vertices_.push_back(glm::vec3(m * glm::vec4(other.vertices_[i], 1.0f)));
        uvs_.push_back(i < other.uvs_.size() ? other.uvs_[i] : glm::vec2(0.0f));
        colors_.push_back((i < other.colors_.size() ? other.colors_[i] : glm::vec4(1.0f)) * tint);
    }
    // A mirroring transform turns the triangles over; keep them facing out.
    const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
    // An incomplete triple at the end is dropped: 7 indices give two triangles.
    for (std::size_t t = 0; t + 2 < other.triangles_.size(); t += 3) {
        std::uint32_t a = other.triangles_[t], b = other.triangles_[t + 1], c = other.triangles_[t + 2];
        if (mirrored) std::swap(b, c);
        triangles_.push_back(base + a);
        triangles_.push_back(base + b);
        triangles_.push_back(base + c);
    }
    recalculateBounds();
    changed();
}

void Mesh::recalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    glm::vec3 mn = vertices_[0], mx = vertices_[0];
    for (const glm::vec3& v : vertices_) {
        mn = glm::min(mn, v);
        mx = glm::max(mx, v);
    }
    bounds_ = Bounds::fromMinMax(mn, mx);
}

std::string Mesh::check() const {
    // An empty channel passes, as colours and texture coordinates are optional; the first problem
    // found is the one reported.
    if (triangles_.size() % 3 != 0) return "the triangle list is not a multiple of 3 long";
    if (!uvs_.empty() && uvs_.size() != vertices_.size()) return "texture coordinates and vertices differ in number";
    if (!colors_.empty() && colors_.size() != vertices_.size()) return "colours and vertices differ in number";
    for (std::uint32_t i : triangles_)
        if (i >= vertices_.size()) return "a triangle refers to vertex " + std::to_string(i) + " of " + std::to_string(vertices_.size());
    return {};
}

}  // namespace gr
