#pragma once
// What draws an object: the common part of mesh renderers, 3D text and
// particle systems. Enabling and disabling the component shows and hides the
// object's picture. Its material is shared with every renderer that uses the
// same asset until code asks for material(): then the renderer gets its own
// copy, so changing it never changes other objects. Fades and tints reach the
// material's main colour through Tintable.

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Tintable.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"

namespace gr {

enum class RenderKind : unsigned char { Mesh, Text, Particles };

class Renderer : public Component, public Tintable {
public:
    virtual RenderKind renderKind() const = 0;
    // The box around what it draws, in world space.
    virtual Bounds bounds() const = 0;

    // The material as assigned (possibly shared); never null (a default white material).
    const MaterialPtr& sharedMaterial() const;
    void setSharedMaterial(MaterialPtr m);
    // Assigning a material uses it as it is; a later material() copies it.
    void setMaterial(MaterialPtr m) { setSharedMaterial(std::move(m)); }
    // This renderer's own material: a copy of the shared one, made on first use.
    Material& material();
    // Assigns a material that is this renderer's alone (a fade putting an
    // object's own material back): material() then changes it in place.
    void setOwnMaterial(MaterialPtr m);
    bool hasOwnMaterial() const { return ownsMaterial_; }

    glm::vec4 tintColor() const override;
    void setTintColor(const glm::vec4& rgba) override;

    void onEnable() override;
    void onDisable() override;

protected:
    MaterialPtr material_;
    bool ownsMaterial_ = false;
};

}  // namespace gr
