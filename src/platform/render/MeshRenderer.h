#pragma once
// Draws the mesh of the object's MeshFilter with its material. Scene field:
// "material" (a resource path, "materials/road").

#include "platform/render/Renderer.h"

namespace gr {

class Mesh;
class MeshFilter;
class TypeRegistry;

class MeshRenderer : public Renderer {
public:
    static void registerType(TypeRegistry& registry);

    RenderKind renderKind() const override { return RenderKind::Mesh; }
    Bounds bounds() const override;

    // The mesh drawn, or null when the object has no MeshFilter (or it holds none).
    const Mesh* mesh() const;

    void forgetFilter(const MeshFilter* f) {
        if (filter_ == f) filter_ = nullptr;
    }

private:
    mutable MeshFilter* filter_ = nullptr;  // found on first use; the filter clears it when it goes
};

}  // namespace gr
