#pragma once
// A scene of the game's own assets loaded headless in-process, with the systems
// the app attaches (physics, tweens, audio without a device), settings in a
// temporary data folder and a quiet log. The scene fixtures build on it: their
// constructor sets the run's statics, then calls start().

#include <cstdint>
#include <memory>
#include <string_view>

#include "app/Registration.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/settings/SqliteSettings.h"
#include "platform/tween/TweenService.h"
#include "platform/tween/UiTweenService.h"
#include "support/TempDir.h"

namespace gr::test {

class SceneFixture {
public:
    SceneFixture(const SceneFixture&) = delete;
    SceneFixture& operator=(const SceneFixture&) = delete;

    bool loaded() const { return loaded_; }
    Engine& engine() const { return *engine_; }
    Settings& settings() { return settings_; }
    GameObject* find(std::string_view path) { return engine_->find(path); }
    template <class T>
    T* component(std::string_view object) {
        GameObject* o = engine_->find(object);
        return o ? o->getComponent<T>() : nullptr;
    }

protected:
    SceneFixture() : resources_(Resources::defaultRoots()), settings_(dir_.path()) {
        registerAllComponents(TypeRegistry::global());
        Log::setQuiet(true);
        Log::clearRecent();
        Input::get().reset();
    }
    ~SceneFixture() { stop(); }

    // The engine with the systems the game runs with (they outlive the engine), then the scene.
    void start(std::string_view scene, std::uint64_t seed = EngineDef{}.seed) {
        EngineDef def;
        def.resources = &resources_;
        def.seed = seed;
        physics_ = std::make_unique<PhysicsWorld>();
        tweens_ = std::make_unique<TweenService>();
        uiTweens_ = std::make_unique<UiTweenService>();
        engine_ = std::make_unique<Engine>(def);
        engine_->setSettings(&settings_);
        engine_->setPhysics(physics_.get());
        engine_->addService(tweens_.get());
        engine_->addService(uiTweens_.get());
        audio_ = std::make_unique<AudioSystem>(*engine_, AudioDef{.openDevice = false});
        loaded_ = engine_->loadSceneNow(scene);
    }
    // Audio, then the engine, then the log speaks again. A fixture that restores
    // more statics calls this first, so the scene is gone when it does; a second call does nothing new.
    void stop() {
        audio_.reset();
        engine_.reset();
        Log::setQuiet(false);
    }

private:
    TempDir dir_;
    Resources resources_;
    SqliteSettings settings_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<TweenService> tweens_;
    std::unique_ptr<UiTweenService> uiTweens_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<AudioSystem> audio_;
    bool loaded_ = false;
};

}  // namespace gr::test
