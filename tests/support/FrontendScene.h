#pragma once
// A front-end scene loaded headless in-process from the game's own assets, with
// the systems the app attaches, for tests that call the components directly.

#include <memory>
#include <string_view>

#include "app/Registration.h"
#include "data/CommonFunctions.h"
#include "data/RunSelection.h"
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

class FrontendScene {
public:
    FrontendScene(std::string_view scene, int level) : resources_(Resources::defaultRoots()), settings_(dir_.path()) {
        registerAllComponents(TypeRegistry::global());
        Log::setQuiet(true);
        Log::clearRecent();
        Input::get().reset();
        CommonFunctions::resetGameDictionary();
        MainMenuUIState::gamelevel = static_cast<MainMenuUIState::GameLevel>(level);
        MainMenuUIState::InitialCashValue = 1000;
        TruckSelectionState::selectedTruck = TruckSelectionState::Truck::Mafia_Clinton;
        EngineDef def;
        def.resources = &resources_;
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
    ~FrontendScene() {
        audio_.reset();
        engine_.reset();
        Log::setQuiet(false);
    }

    bool loaded() const { return loaded_; }
    Engine& engine() { return *engine_; }
    Settings& settings() { return settings_; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Input::get().beginFrame();
            engine_->runFrame(1.0 / 60.0);
        }
    }
    template <class T>
    T* component(std::string_view object) {
        GameObject* o = engine_->find(object);
        return o ? o->getComponent<T>() : nullptr;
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
