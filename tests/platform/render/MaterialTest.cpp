// Material properties and the shared-versus-own rule of renderers.
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tintable.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

using namespace gr;

namespace {
// Checks what a material reports for properties that were not set, how shaders are looked up by
// name, and when a renderer gets a material of its own. sharedMaterial() hands out whatever the
// renderer uses at the moment, while material() first puts a private copy in its place if it has
// none. Writes through material() or through Tintable must therefore leave the shared object as it
// was. The fixture supplies the engine that creates the game objects.
class MaterialTest : public test::SceneTest {};
}  // namespace

TEST_F(MaterialTest, PropertiesNeverSetReadAsTheirDefaults) {
    Material m("plain");
    EXPECT_EQ(m.color(), glm::vec4(1.0f)) << "_Color: white";
    EXPECT_EQ(m.color("_SpecColor"), glm::vec4(0, 0, 0, 1)) << "no highlight";
    EXPECT_EQ(m.color("_Emission"), glm::vec4(0, 0, 0, 1)) << "no glow";
    EXPECT_EQ(m.color("_SubColor").w, 0.0f) << "no second picture until a fade weights it";
    EXPECT_FALSE(m.mainTexture());
    EXPECT_EQ(m.textureScaleOffset("_MainTex"), glm::vec4(1, 1, 0, 0));
    EXPECT_STREQ(m.shader().name, "Standard");
    // The scale sits in x and y, the offset in z and w. The offset is set first, so a
    // setTextureScale that wrote all four numbers would lose the 0.5 and 0.25.
    m.setTextureOffset("_MainTex", {0.5f, 0.25f});
    m.setTextureScale("_MainTex", {2, 3});
    EXPECT_EQ(m.textureScaleOffset("_MainTex"), glm::vec4(2, 3, 0.5f, 0.25f)) << "scale and offset are kept apart";
}

TEST_F(MaterialTest, ShadersByNameIncludeTheAnimationFrameworksOnes) {
    const char* names[] = {"Standard", "Unlit", "Transparent/Diffuse", "Particles/Additive", "2D/Zbuf/UnlitAlphaMulti",
                           "2D/Zbuf/UnlitAlphaColoring", "2D/UnlitAlpha Opacity", "Skybox/Gradient", "Skybox/Panoramic"};
    for (const char* n : names) EXPECT_TRUE(Shaders::find(n)) << n;
    // The cross-fade draws over what is behind it but still hides what it covers; the blur's copies do not.
    EXPECT_TRUE(Shaders::find("2D/Zbuf/UnlitAlphaMulti")->transparent());
    EXPECT_TRUE(Shaders::find("2D/Zbuf/UnlitAlphaMulti")->depthWrite);
    EXPECT_EQ(Shaders::find("2D/Zbuf/UnlitAlphaMulti")->program, ShaderProgram::AlphaMulti);
    EXPECT_TRUE(Shaders::find("2D/Zbuf/UnlitAlphaColoring")->depthWrite);
    EXPECT_FALSE(Shaders::find("2D/UnlitAlpha Opacity")->depthWrite);

    Material m("m");
    // Emptied here so that the line looked for below can only come from the calls that follow.
    Log::clearRecent();
    EXPECT_TRUE(m.setShader("2D/Zbuf/UnlitAlphaMulti"));
    EXPECT_FALSE(m.setShader("2D/Zbuf/Nothing"));
    EXPECT_STREQ(m.shader().name, "2D/Zbuf/UnlitAlphaMulti") << "an unknown name keeps the shader";
    EXPECT_TRUE(Log::contains("unknown shader '2D/Zbuf/Nothing'"));
}

TEST_F(MaterialTest, ARendererCopiesItsMaterialOnlyWhenAskedForItsOwn) {
    auto shared = std::make_shared<Material>("grassground");
    shared->setColor({0, 1, 0, 1});
    GameObject* a = engine().createObject("a");
    GameObject* b = engine().createObject("b");
    auto& ra = a->addComponent<MeshRenderer>();
    auto& rb = b->addComponent<MeshRenderer>();
    ra.setSharedMaterial(shared);
    rb.setSharedMaterial(shared);

    // Damage darkens one wreck, not every object made of the same material.
    ra.material().setColor({0.22f, 0.22f, 0.22f, 1});
    // Both renderers held the same pointer until material() gave the first one a copy. Green
    // therefore stays in the shared material and in the second renderer, while sharedMaterial() of
    // the first now returns the dark copy.
    EXPECT_EQ(shared->color(), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(rb.sharedMaterial()->color(), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(ra.sharedMaterial()->color(), glm::vec4(0.22f, 0.22f, 0.22f, 1));
    EXPECT_EQ(ra.sharedMaterial()->name(), "grassground (Instance)") << "the first word of the name is still the material's";
    // Addresses are compared, because a fresh copy with equal values would look the same
    // otherwise.
    Material* own = &ra.material();
    EXPECT_EQ(&ra.material(), own) << "asking again gives the same copy";

    // Assigning a material uses it as it is; changing the renderer's own material afterwards copies it first.
    auto glow = std::make_shared<Material>("glow_on");
    rb.setMaterial(glow);
    // Pointer equality shows that the assignment itself makes no copy; the copy comes with the
    // material() call on the next line.
    EXPECT_EQ(rb.sharedMaterial(), glow);
    rb.material().setColor({1, 1, 0, 1});
    EXPECT_EQ(glow->color(), glm::vec4(1.0f)) << "the asset stays as it was";
}

TEST_F(MaterialTest, RenderersFadeThroughTintable) {
    auto shared = std::make_shared<Material>("m");
    GameObject* o = engine().createObject("o");
    auto& r = o->addComponent<MeshRenderer>();
    r.setSharedMaterial(shared);
    // Asking for the interface finds the renderer that implements it. The cast in the next line
    // turns the renderer's address into that of its Tintable base, so the two pointers can be
    // compared.
    Tintable* t = o->getComponent<Tintable>();
    ASSERT_EQ(t, static_cast<Tintable*>(&r));
    t->setTintColor({1, 1, 1, 0.25f});
    EXPECT_EQ(t->tintColor().w, 0.25f);
    // No colour was ever set on the shared material, so its alpha reads as the default 1.
    EXPECT_EQ(shared->color().w, 1.0f) << "a fade touches this object's own material only";
}
