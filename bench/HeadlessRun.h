#pragma once
// The real run scene played headless, as a player's first run of a level starts it: the
// engine with its services, a settings store in `data`, the first-start statistics written,
// the run's statics reset and the level's first truck chosen. The run benchmarks share it.
#include <cstdint>
#include <filesystem>

#include "data/RunSelection.h"
#include "data/StoredKeys.h"
#include "frontend/TruckSelection.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/PlatformInfo.h"
#include "platform/core/Resources.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/settings/SqliteSettings.h"
#include "platform/tween/TweenService.h"
#include "platform/tween/UiTweenService.h"
#include "run/Smoothfollow.h"
#include "run/carscript.h"

namespace gr::bench {

class HeadlessRun {
public:
    HeadlessRun(const std::filesystem::path& data, std::uint64_t seed, int level, bool bot)
        : resources_(Resources::defaultRoots()), settings_(data), engine_(engineDef(resources_, seed)), audio_(engine_, {.openDevice = false}) {
        engine_.setSettings(&settings_);
        engine_.setPhysics(&physics_);
        engine_.addService(&tweens_);
        engine_.addService(&uiTweens_);
        keys::writeFirstStartStatistics();  // the store as a player's first menu visit leaves it
        Input::get().reset();
        PlatformInfo::setBot(bot);
        carscript::resetStatics();
        Smoothfollow::cam = 0;
        MainMenuUIState::gamelevel = static_cast<MainMenuUIState::GameLevel>(level);
        TruckSelectionState::selectedTruck = static_cast<TruckSelectionState::Truck>(TruckSelection::firstTruckOf(level));
    }

    Engine& engine() { return engine_; }
    // Loads the run scene now; false when it does not load.
    bool load() { return engine_.loadSceneNow("Gameplay"); }

private:
    static EngineDef engineDef(Resources& resources, std::uint64_t seed) {
        EngineDef def;
        def.resources = &resources;
        def.seed = seed;
        return def;
    }

    Resources resources_;
    SqliteSettings settings_;
    PhysicsWorld physics_;
    TweenService tweens_;
    UiTweenService uiTweens_;
    Engine engine_;
    AudioSystem audio_;
};

}  // namespace gr::bench
