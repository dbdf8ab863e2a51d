#pragma once
// Holds the mesh an object's MeshRenderer draws. Scenes name it ("box",
// "cylinder:8", "meshes/truck"); code may give it a mesh of its own (sprites
// build a four-vertex mesh and change it every frame).

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace gr {

class TypeRegistry;

class MeshFilter : public Component {
public:
    static void registerType(TypeRegistry& registry);

    const MeshPtr& mesh() const { return mesh_; }
    void setMesh(MeshPtr m) { mesh_ = std::move(m); }

    void onDestroy() override;

private:
    MeshPtr mesh_;
};

}  // namespace gr
