// Renderers, lights and the scene's render settings join and leave what is drawn
// with their components and objects.
#include <gtest/gtest.h>

#include <algorithm>

#include "RenderTestScene.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/TextMesh.h"

using namespace gr;

namespace {

// drawn compares addresses only and never looks inside the renderer, so it can still be asked
// about one that has been destroyed.
class RendererTest : public test::SceneTest {
protected:
    static bool drawn(const Renderer* r) {
        const auto& v = RenderWorld::renderers();
        return std::find(v.begin(), v.end(), r) != v.end();
    }
};

}  // namespace

TEST_F(RendererTest, RenderersAreDrawnWhileEnabledOnActiveObjects) {
    GameObject* truck = engine().createObject("playertruck");
    GameObject* body = engine().createObject("body", truck);
    auto& mesh = body->addComponent<MeshRenderer>();
    auto& text = truck->addComponent<TextMesh>();
    EXPECT_TRUE(drawn(&mesh));
    EXPECT_TRUE(drawn(&text));
    mesh.setEnabled(false);  // blinking hides the truck's renderers
    EXPECT_FALSE(drawn(&mesh));
    EXPECT_TRUE(drawn(&text));
    mesh.setEnabled(true);
    // Only the parent is switched off. The child's mesh stays enabled throughout, so it must leave
    // the list through its parent's state and return with it, without a setEnabled call of its
    // own.
    truck->setActive(false);
    EXPECT_FALSE(drawn(&mesh)) << "a child of an inactive object is not drawn";
    EXPECT_FALSE(drawn(&text));
    truck->setActive(true);
    EXPECT_TRUE(drawn(&mesh));
    // Every kind of renderer under an object is found as a Renderer.
    std::vector<Renderer*> all;
    // The search includes the object it starts from: the two found are the truck's own TextMesh
    // and the MeshRenderer on its child.
    truck->getComponentsInChildren<Renderer>(all);
    EXPECT_EQ(all.size(), 2u);
    engine().destroy(truck);
    // The frame runs with a zero time step, so the destroy is followed through without game time
    // passing. After it, mesh must not be used for anything but its address.
    frame(0.0f);
    EXPECT_FALSE(drawn(&mesh)) << "destroyed: gone from the lists before its memory is";
}

TEST_F(RendererTest, TheFirstEnabledLightLightsTheScene) {
    EXPECT_EQ(Light::main(), nullptr);
    GameObject* o = engine().createObject("Directional_light");
    auto& light = o->addComponent<Light>();
    EXPECT_EQ(Light::main(), &light);
    // Zero intensity does not take a light out of the scene: main() still returns it, and only
    // disabling it leaves none.
    light.setIntensity(0.0f);  // the storm between flashes
    EXPECT_EQ(Light::main()->intensity(), 0.0f);
    light.setEnabled(false);
    EXPECT_EQ(Light::main(), nullptr);
}

TEST_F(RendererTest, SceneRenderSettingsApplyAndGoWithTheirScene) {
    // The material is written before the scene that names it is loaded. The skybox field gives its
    // path without the extension, and the material's name is the last part, sky1.
    assets_.write("materials/sky1.json", R"({"shader": "Skybox/Dome"})");
    load(R"({"objects": [{"name": "RenderSettings", "components": [{"type": "RenderSettings", "fields": {
        "fog": true, "fogColor": [0.5, 0.6, 0.7, 1], "fogMode": "exponential", "fogDensity": 0.02,
        "ambientLight": [0.2, 0.2, 0.2, 1], "skybox": "materials/sky1", "haloStrength": 0.25}}]}]})");
    EXPECT_TRUE(RenderSettings::fog().enabled);
    EXPECT_EQ(RenderSettings::fog().mode, FogMode::Exponential);
    EXPECT_FLOAT_EQ(RenderSettings::fog().density, 0.02f);
    EXPECT_EQ(RenderSettings::ambientLight(), glm::vec4(0.2f, 0.2f, 0.2f, 1));
    ASSERT_TRUE(RenderSettings::skybox());
    EXPECT_EQ(RenderSettings::skybox()->name(), "sky1");
    EXPECT_FLOAT_EQ(RenderSettings::haloStrength(), 0.25f);
    RenderSettings::setHaloStrength(0.5f);  // a scene behaviour sets it at run time
    EXPECT_FLOAT_EQ(RenderSettings::haloStrength(), 0.5f);

    assets_.write("scenes/Plain.json", R"({"objects": [{"name": "nothing"}]})");
    // The engine's resources already exist when this scene file is written, so they have to scan
    // the folder again to find it. load() does that itself, but this scene is loaded directly.
    resources_->rescan();
    ASSERT_TRUE(engine().loadSceneNow("Plain"));
    EXPECT_FALSE(RenderSettings::fog().enabled) << "the next scene starts from the defaults";
    EXPECT_FALSE(RenderSettings::skybox());
}

TEST_F(RendererTest, ScreenshotNamesLandInTheDataFolderAndHeadlessHasNoPicture) {
    ScreenCapture::setDataDir("/tmp/gunroad-data");
    // A relative name is joined to the data folder and an absolute path is kept as it is.
    EXPECT_EQ(ScreenCapture::resolve("splash.png"), std::filesystem::path("/tmp/gunroad-data/splash.png"));
    EXPECT_EQ(ScreenCapture::resolve("/elsewhere/shot.png"), std::filesystem::path("/elsewhere/shot.png"));
    // rfind with position 0 can only match at the start, so a result of 0 means the name begins
    // with the prefix.
    EXPECT_EQ(ScreenCapture::timestampedName().rfind("screenshot-", 0), 0u);
    EXPECT_FALSE(ScreenCapture::save("splash.png")) << "no window, no writer";
    EXPECT_TRUE(Log::contains("RENDER: [/tmp/gunroad-data/splash.png] no screenshot: there is no window (headless)"));
    // The data folder is static and would otherwise stay set for later tests.
    ScreenCapture::setDataDir({});
}
