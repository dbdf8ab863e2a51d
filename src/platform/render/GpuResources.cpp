/*
 * Queues GL handles of dead meshes and textures until the renderer collects them, and numbers
 * contexts so that handles from an earlier one are dropped.
 */
#include "platform/render/GpuResources.h"

namespace gr {

namespace {
std::vector<GpuResources::Garbage>& queue() {
    static std::vector<GpuResources::Garbage> q;
    return q;
}
}  // namespace

std::uint32_t GpuResources::beginContext() {
    queue().clear();
    context_ = ++lastContext_;
    return context_;
}

void GpuResources::endContext() {
    // Handles still queued are forgotten here, not deleted.
    queue().clear();
    context_ = 0;
}

void GpuResources::push(Kind kind, std::uint32_t id) {
    if (id != 0) queue().push_back({kind, id});
}

void GpuResources::release(GpuMeshSlot& slot) {
    if (slot.context != 0 && slot.context == context_) {
        push(Kind::VertexArray, slot.vao);
        push(Kind::Buffer, slot.vbo);
    }
    // Clearing the slot even when nothing was queued makes a second release queue nothing.
    slot = {};
}

void GpuResources::release(GpuTextureSlot& slot) {
    if (slot.context != 0 && slot.context == context_) push(Kind::Texture, slot.id);
    slot = {};
}

void GpuResources::takeGarbage(std::vector<Garbage>& out) {
    out.insert(out.end(), queue().begin(), queue().end());
    queue().clear();
}

}  // namespace gr
