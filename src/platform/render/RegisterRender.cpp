/*
 * Registers the render component types with the given registry, then adds a "render" section to
 * the reports. The section is a callback that captures nothing: it reads RenderScale and Screen
 * when it runs, so it shows the values of that moment and not those at registration.
 */
#include "platform/render/RegisterRender.h"

#include <cmath>

#include "platform/core/ReportSections.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/EdgeAnchor.h"
#include "platform/render/Halo.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderScale.h"
#include "platform/render/RenderSettingsComponent.h"
#include "platform/render/TextMesh.h"
#include "platform/window/Screen.h"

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

    // The 3D scene's resolution in use: the choice, the scale of this frame and the size it makes.
    ReportSections::add("render", [](Engine&, nlohmann::json& report) {
        // Read once, so that "scale" and "sceneSize" below agree. At 0.75 a 1920 x 1080 window
        // gives a scene size of 1440 x 810.
        const float scale = RenderScale::current();
        const RenderScaleChooser& chooser = RenderScale::chooser();
        // The outer list of key and value pairs becomes a JSON object; the inner size pairs start
        // with a number and so become arrays.
        report["render"] = {
            {"scaleSetting", RenderScale::toText(RenderScale::choice())},
            {"scale", scale},
            {"sceneSize", {std::lround(static_cast<float>(Screen::width()) * scale), std::lround(static_cast<float>(Screen::height()) * scale)}},
            {"windowSize", {Screen::width(), Screen::height()}},
            {"budgetMs", chooser.budget() * 1000.0},
            {"waitsForDisplay", chooser.capped()},
            {"scaleChanges", chooser.changes()},
        };
    });
}

}  // namespace gr
