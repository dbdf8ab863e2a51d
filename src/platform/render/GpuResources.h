#pragma once
// GPU copies of meshes and textures belong to the renderer's GL context. The
// CPU objects only carry the handles; when one dies its handles wait in a
// queue that the renderer empties on its thread. Handles made by an earlier
// context (a backend that was closed and opened again) are stale and ignored.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gr {

struct GpuMeshSlot {
    std::uint32_t vao = 0, vbo = 0;
    std::uint64_t version = 0;      // mesh version last uploaded
    std::uint32_t context = 0;      // context generation that owns the handles
    std::size_t vertexBytes = 0;    // buffer capacity, to reuse it when sizes stay
    std::uint32_t vertexCount = 0;  // vertices drawn: three per triangle
};

struct GpuTextureSlot {
    std::uint32_t id = 0;
    std::uint64_t version = 0;
    std::uint32_t context = 0;
    int width = 0, height = 0;      // size of the GPU storage
};

class GpuResources {
public:
    enum class Kind : std::uint8_t { VertexArray, Buffer, Texture };
    struct Garbage {
        Kind kind;
        std::uint32_t id;
    };

    // The live context's generation; 0 while no renderer exists.
    static std::uint32_t context() { return context_; }
    static std::uint32_t beginContext();
    static void endContext();

    static void release(GpuMeshSlot& slot);
    static void release(GpuTextureSlot& slot);
    // The renderer takes the queued handles (of its own context) to delete them.
    static void takeGarbage(std::vector<Garbage>& out);

private:
    static void push(Kind kind, std::uint32_t id);
    static inline std::uint32_t context_ = 0;
    static inline std::uint32_t lastContext_ = 0;
};

}  // namespace gr
