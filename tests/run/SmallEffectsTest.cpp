// The pulse, the halo setting and the colour test button.
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenService.h"
#include "run/ZoomInZoomOut.h"
#include "run/test.h"
#include "run/zoominzoomout.h"

using namespace gr;

// Runs three small components, each on a bare engine without the game scene. Two of their names
// differ only in case but do different work: the lower-case one pulses an object's scale through
// the tween service, the other sets the global halo strength. Components are registered before any
// is added, and the pulse also needs the tween service attached to the engine.
TEST(zoominzoomout, PulsesToItsSizeAndBackInOneLoopWhileZKeepsItsSize) {
    registerAllComponents(TypeRegistry::global());
    // Declared before the engine, so it is destroyed after the engine that was given its address.
    TweenService tweens;
    Engine e;
    e.addService(&tweens);
    GameObject* o = e.createObject("glow");
    o->transform().setLocalScale({1, 1, 3});
    auto& z = o->addComponent<zoominzoomout>();
    z.MaxScaleX = 2;
    z.MaxScaleY = 3;
    z.speed = 0.5f;
    float maxX = 0.0f;
    bool back = false;
    for (int i = 0; i < 120; ++i) {
        e.runFrame(1.0 / 60.0);
        glm::vec3 sc = o->transform().localScale();
        maxX = std::max(maxX, sc.x);
        // The scale starts at 1, so the first 41 frames are left out; otherwise the start would
        // already count as having come back.
        if (i > 40 && sc.x < 1.1f) back = true;
        EXPECT_FLOAT_EQ(sc.z, 3.0f);
    }
    EXPECT_NEAR(maxX, 2.0f, 0.05f);
    EXPECT_TRUE(back);  // ping-pong
    EXPECT_EQ(tweens.runner().count(), 1u);  // asked every frame, one loop
}

TEST(ZoomInZoomOut, HoldsTheHaloStrengthAtOneHalf) {
    registerAllComponents(TypeRegistry::global());
    Engine e;
    // Starts from a different value, so the 0.5 can only come from the component.
    RenderSettings::setHaloStrength(1.0f);
    e.createObject("halo")->addComponent<ZoomInZoomOut>();
    e.runFrame(1.0 / 60.0);
    EXPECT_EQ(RenderSettings::haloStrength(), 0.5f);
    // The render settings are global, so they are put back for the tests that follow.
    RenderSettings::reset();
}

TEST(test, TheChangeButtonGivesTheMaterialThreeGreys) {
    registerAllComponents(TypeRegistry::global());
    Engine e;
    GameObject* o = e.createObject("swatch");
    o->addComponent<MeshRenderer>();
    auto& t = o->addComponent<::test>();
    e.runFrame(1.0 / 60.0);
    t.Change();
    Material& m = o->getComponent<MeshRenderer>()->material();
    EXPECT_EQ(m.color("_Color"), glm::vec4(0.098f, 0.098f, 0.098f, 1.0f));
    EXPECT_EQ(m.color("_SpecColor"), glm::vec4(0.196f, 0.196f, 0.196f, 1.0f));
    EXPECT_EQ(m.color("_Emission"), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
}
