#pragma once
// The real "Gameplay" scene, loaded headless from the game's own assets at a
// fixed frame time, for scene tests: a level and a truck are chosen, the run's
// statics start as in a new process, and the test steps frames and looks at
// the objects, statics and log lines.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/Registration.h"
#include "data/RunSelection.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformInfo.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenService.h"
#include "platform/tween/UiTweenService.h"
#include "platform/input/Input.h"
#include "platform/settings/SqliteSettings.h"
#include "run/GameObjectPool.h"
#include "run/Smoothfollow.h"
#include "run/carscript.h"
#include "run/createtrack.h"
#include "support/TempDir.h"

namespace gr::test {

class GameplayScene {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit GameplayScene(int level = 1, int truck = 0, std::uint64_t seed = 1, double frame = kFrame)
        : frame_(frame), resources_(Resources::defaultRoots()), settings_(dir_.path()) {
        registerAllComponents(TypeRegistry::global());
        Log::setQuiet(true);
        Log::clearRecent();
        Input::get().reset();
        PlatformInfo::setBot(false);
        carscript::resetStatics();
        Smoothfollow::cam = 0;
        MainMenuUIState::gamelevel = static_cast<MainMenuUIState::GameLevel>(level);
        TruckSelectionState::selectedTruck = static_cast<TruckSelectionState::Truck>(truck);
        EngineDef def;
        def.resources = &resources_;
        def.seed = seed;
        // The systems the game runs with, as the app attaches them (they outlive the engine).
        physics_ = std::make_unique<PhysicsWorld>();
        tweens_ = std::make_unique<TweenService>();
        uiTweens_ = std::make_unique<UiTweenService>();
        engine_ = std::make_unique<Engine>(def);
        engine_->setSettings(&settings_);
        engine_->setPhysics(physics_.get());
        engine_->addService(tweens_.get());
        engine_->addService(uiTweens_.get());
        audio_ = std::make_unique<AudioSystem>(*engine_, AudioDef{.openDevice = false});
        loaded_ = engine_->loadSceneNow("Gameplay");
    }
    ~GameplayScene() {
        audio_.reset();
        engine_.reset();
        Log::setQuiet(false);
        PlatformInfo::setBot(false);
    }

    bool loaded() const { return loaded_; }
    Engine& engine() { return *engine_; }
    Settings& settings() { return settings_; }
    double now() const { return engine_->time().time; }

    void frame() { engine_->runFrame(frame_); }
    // Frames until the game clock reaches t (seconds since the scene loaded).
    void runUntil(double t) {
        while (engine_->time().time + 1e-9 < t) frame();
    }
    // Frames until pred() holds or the clock passes limit; false on timeout.
    template <class P>
    bool runUntil(P pred, double limit) {
        while (!pred()) {
            if (engine_->time().time > limit) return false;
            frame();
        }
        return true;
    }

    GameObject* find(std::string_view path) { return engine_->find(path); }
    GameObject* truck() { return engine_->find("playertruck"); }
    carscript* car() {
        GameObject* t = truck();
        return t ? t->getComponent<carscript>() : nullptr;
    }
    createtrack* track() { return createtrack::of(*engine_); }
    GameObject* camera() { return engine_->find("Main Camera"); }
    float truckZ() { return truck()->transform().position().z; }
    float cameraZ() { return camera()->transform().position().z; }
    // The first member of a pool with that name (the scene's own objects).
    static GameObject* poolMember(GameObjectPool& pool, std::string_view name) {
        for (int i = 0; i < pool.poolLength(); ++i)
            if (pool.member(i)->name() == name) return pool.member(i);
        return nullptr;
    }
    // Puts a pickup of one of the scene's pools on the truck and hands it to the truck's contact rule.
    void pickUp(GameObjectPool& pool, std::string_view name) {
        GameObject* p = poolMember(pool, name);
        ASSERT_NE(p, nullptr) << name;
        p->transform().setPosition(truck()->transform().position());
        p->setActive(true);
        car()->triggerEntered(*p);
    }
    void tilt(float x) { Input::get().setAcceleration({x, -std::sqrt(std::max(0.0f, 1.0f - x * x)), 0.0f}); }

private:
    double frame_;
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
