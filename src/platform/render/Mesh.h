#pragma once
// A triangle mesh on the CPU: vertices, texture coordinates, colours and
// triangles (indices into the vertices, clockwise when seen from the front).
// Normals are not stored: the lit shaders shade each triangle flat, the
// low-poly look of the game. Every change bumps the version, so the renderer
// uploads a mesh again only when it changed.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Bounds.h"
#include "platform/render/GpuResources.h"

namespace gr {

class Mesh {
public:
    explicit Mesh(std::string name = {});
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

    const std::string& name() const { return name_; }
    void setName(std::string_view name) { name_.assign(name); }

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<glm::vec2>& uvs() const { return uvs_; }
    const std::vector<glm::vec4>& colors() const { return colors_; }
    const std::vector<std::uint32_t>& triangles() const { return triangles_; }
    std::size_t vertexCount() const { return vertices_.size(); }

    // Setters copy into the existing storage: the same sizes every frame allocate nothing.
    void setVertices(const glm::vec3* v, std::size_t n);
    void setUvs(const glm::vec2* uv, std::size_t n);
    void setColors(const glm::vec4* c, std::size_t n);
    void setTriangles(const std::uint32_t* idx, std::size_t n);
    void setVertices(const std::vector<glm::vec3>& v) { setVertices(v.data(), v.size()); }
    void setUvs(const std::vector<glm::vec2>& uv) { setUvs(uv.data(), uv.size()); }
    void setColors(const std::vector<glm::vec4>& c) { setColors(c.data(), c.size()); }
    void setTriangles(const std::vector<std::uint32_t>& t) { setTriangles(t.data(), t.size()); }
    // One colour on every vertex.
    void setColor(const glm::vec4& c);
    void clear();

    // Adds another mesh, moved by a transform and tinted (compositions).
    void append(const Mesh& other, const glm::mat4& transform, const glm::vec4& tint = glm::vec4(1.0f));

    const Bounds& bounds() const { return bounds_; }
    void recalculateBounds();

    // "" when the mesh can be drawn, else why not (index out of range, sizes differ).
    std::string check() const;

    std::uint64_t version() const { return version_; }
    GpuMeshSlot& gpu() const { return gpu_; }

    // A coarser stand-in for far away (round parts with fewer sides), or null. Not copied with the mesh,
    // and dropped by any change: it would no longer match.
    const Mesh* farVersion() const { return far_.get(); }
    void setFarVersion(std::shared_ptr<const Mesh> far) { far_ = std::move(far); }

private:
    void changed() {
        ++version_;
        far_.reset();
    }

    std::string name_;
    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec2> uvs_;
    std::vector<glm::vec4> colors_;
    std::vector<std::uint32_t> triangles_;
    Bounds bounds_;
    std::uint64_t version_ = 1;
    mutable GpuMeshSlot gpu_;
    std::shared_ptr<const Mesh> far_;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace gr
