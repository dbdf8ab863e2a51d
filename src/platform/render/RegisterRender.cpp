#include "platform/render/RegisterRender.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/EdgeAnchor.h"
#include "platform/render/Halo.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettingsComponent.h"
#include "platform/render/TextMesh.h"

namespace gr {

void registerRenderComponents(TypeRegistry& r) {
    Camera::registerType(r);
    EdgeAnchor::registerType(r);
    Light::registerType(r);
    MeshFilter::registerType(r);
    MeshRenderer::registerType(r);
    TextMesh::registerType(r);
    ParticleSystem::registerType(r);
    Halo::registerType(r);
    RenderSettingsComponent::registerType(r);
}

}  // namespace gr
