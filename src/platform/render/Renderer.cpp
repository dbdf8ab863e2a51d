/*
 * Keeps track of whether a renderer's material is shared or its own, copying it only when code
 * asks to change it, and lists the renderer in RenderWorld while it is enabled.
 */
#include "platform/render/Renderer.h"

#include "platform/render/RenderAssets.h"
#include "platform/render/RenderWorld.h"

namespace gr {

const MaterialPtr& Renderer::sharedMaterial() const { return material_ ? material_ : RenderAssets::defaultMaterial(); }

void Renderer::setSharedMaterial(MaterialPtr m) {
    material_ = std::move(m);
    ownsMaterial_ = false;
}

Material& Renderer::material() {
    if (!ownsMaterial_) {
        material_ = Material::instanceOf(*sharedMaterial());
        ownsMaterial_ = true;
    }
    return *material_;
}

void Renderer::setOwnMaterial(MaterialPtr m) {
    material_ = std::move(m);
    // Null counts as not owned, so a later material() copies the default instead of dereferencing
    // null.
    ownsMaterial_ = material_ != nullptr;
}

glm::vec4 Renderer::tintColor() const { return sharedMaterial()->color(); }

void Renderer::setTintColor(const glm::vec4& rgba) { material().setColor(rgba); }

void Renderer::onEnable() { RenderWorld::add(this); }
void Renderer::onDisable() { RenderWorld::remove(this); }

}  // namespace gr
