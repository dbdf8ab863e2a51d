#pragma once
// A real engine with the game's registered components, an Animate scheduler
// in the scene, and helpers to step frames of an exact scaled length.

#include <gtest/gtest.h>

#include <string>

#include "animation/Animate.h"
#include "app/Registration.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace gr::testing {

class AnimationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        registerAllComponents(TypeRegistry::global());
        Log::setQuiet(true);
        Log::clearRecent();
        Animate::StopSequence = false;
        engine = std::make_unique<Engine>();
        animate = &engine->createObject("Animate")->addComponent<Animate>();
        frame(0.0f);  // the scheduler's first frame
    }
    void TearDown() override {
        engine.reset();
        Log::setQuiet(false);
    }

    // One frame of exactly dt scaled seconds (frames longer than the engine's
    // cap are made with the time scale).
    void frame(double dt) {
        if (dt <= 0.1) {
            engine->setTimeScale(1.0f);
            engine->runFrame(dt);
        } else {
            engine->setTimeScale(static_cast<float>(dt / 0.1));
            engine->runFrame(0.1);
            engine->setTimeScale(1.0f);
        }
    }
    void frames(int n, double dt) {
        for (int i = 0; i < n; ++i) frame(dt);
    }

    GameObject* object(const std::string& name) { return engine->createObject(name); }

    std::unique_ptr<Engine> engine;
    Animate* animate = nullptr;
};

}  // namespace gr::testing
