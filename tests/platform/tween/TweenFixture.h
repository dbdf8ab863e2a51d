/*
 * Tests tweens through whole engine frames, so they see what a game object would see. Building a
 * TweenTest registers TweenTarget with its method names, makes the engine and adds both services
 * to it. A test then creates objects, starts tweens and steps time with frames() or seconds().
 */
#pragma once
// A real engine with both tween services, run at 60 frames per second, and a
// component that counts its completion calls and can be tinted.

#include <gtest/gtest.h>

#include <glm/vec4.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Tintable.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenService.h"
#include "platform/tween/UiTween.h"
#include "platform/tween/UiTweenService.h"

namespace gr::test {

struct TweenTarget : Component, Tintable {
    int doneCalls = 0;
    int otherCalls = 0;
    // The channels differ, so a fade that touched the colour or mixed up components would show.
    glm::vec4 colour{1.0f, 0.5f, 0.25f, 1.0f};
    void done() { ++doneCalls; }
    void other() { ++otherCalls; }
    glm::vec4 tintColor() const override { return colour; }
    void setTintColor(const glm::vec4& c) override { colour = c; }
};

class TweenTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    TweenService tweens;  // declared first: they outlive the engine
    UiTweenService uiTweens;
    Engine engine;

    TweenTest() : engine(makeDef()) {
        engine.addService(&tweens);
        engine.addService(&uiTweens);
    }
    // Static because it runs while the engine member is being built: the type and its method names
    // must be registered before the engine exists.
    static EngineDef makeDef() {
        TypeRegistry::global()
            .add<TweenTarget>("TweenTarget")
            .method("done", &TweenTarget::done)
            .method("other", &TweenTarget::other);
        return defaultEngineDef();
    }
    void SetUp() override {
        Log::setQuiet(true);
        // Lines of earlier tests are dropped, so Log::contains() can only find what this test
        // caused.
        Log::clearRecent();
    }
    void TearDown() override { Log::setQuiet(false); }

    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }
    // Rounds to the nearest whole frame: 1.25 s gives 75 frames. Without the added half, a float
    // result just under 75 would be cut to 74.
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

    GameObject* object(const char* name, const glm::vec3& at = glm::vec3(0.0f), GameObject* parent = nullptr) {
        GameObject* o = engine.createObject(name, parent);
        // Sets the world position, so under a parent the local position comes out different.
        o->transform().setPosition(at);
        return o;
    }
    TweenTarget& target(GameObject* o) { return o->addComponent<TweenTarget>(); }
};

inline void expectNear(const glm::vec3& a, const glm::vec3& b, float eps, const char* what = "") {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

}  // namespace gr::test
