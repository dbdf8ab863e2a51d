/*
 * Finds its mesh through the MeshFilter on the same object and places that mesh's bounds in the
 * world.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderFields.h"

namespace gr {

void MeshRenderer::registerType(TypeRegistry& r) {
    r.add<MeshRenderer>("MeshRenderer").field("material", &MeshRenderer::material_);
}

const Mesh* MeshRenderer::mesh() const {
    // Only a hit is cached, so a filter added later is still found.
    if (!filter_) filter_ = gameObject().getComponent<MeshFilter>();
    return filter_ ? filter_->mesh().get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = mesh();
    if (!m) return {transform().position(), glm::vec3(0.0f)};
    return m->bounds().transformed(transform().localToWorld());
}

}  // namespace gr
