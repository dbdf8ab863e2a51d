#pragma once
// The real "Gameplay" scene, loaded headless from the game's own assets at a
// fixed frame time, for scene tests: a level and a truck are chosen, the run's
// statics start as in a new process, and the test steps frames and looks at
// the objects, statics and log lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "combat/MachineGun.h"
#include "data/RunSelection.h"
#include "platform/core/PlatformInfo.h"
#include "run/GameObjectPool.h"
#include "run/RunPlatform.h"
#include "run/Smoothfollow.h"
#include "run/carscript.h"
#include "run/createtrack.h"
#include "support/SceneFixture.h"

namespace gr::test {

class GameplayScene : public SceneFixture {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit GameplayScene(int level = 1, int truck = 0, std::uint64_t seed = 1, double frame = kFrame) : frame_(frame) {
        PlatformInfo::setBot(false);
        carscript::resetStatics();
        Smoothfollow::cam = 0;
        MainMenuUIState::gamelevel = static_cast<MainMenuUIState::GameLevel>(level);
        TruckSelectionState::selectedTruck = static_cast<TruckSelectionState::Truck>(truck);
        start("Gameplay", seed);
    }
    ~GameplayScene() {
        stop();
        PlatformInfo::setBot(false);
    }

    double now() const { return engine().time().time; }

    void frame() { engine().runFrame(frame_); }
    // Frames until the game clock reaches t (seconds since the scene loaded).
    void runUntil(double t) {
        while (engine().time().time + 1e-9 < t) frame();
    }
    // Frames until pred() holds or the clock passes limit; false on timeout.
    template <class P>
    bool runUntil(P pred, double limit) {
        while (!pred()) {
            if (engine().time().time > limit) return false;
            frame();
        }
        return true;
    }

    GameObject* truck() { return find("playertruck"); }
    carscript* car() { return component<carscript>("playertruck"); }
    createtrack* track() { return createtrack::of(engine()); }
    GameObject* camera() { return find("Main Camera"); }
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
    // The enemies hold their fire, for tests of the road, the spawner and the
    // driving rather than of the fight (armed enemies would end the run):
    // every gun under "_enemies" is paused, at every level.
    void holdEnemyFire() {
        GameObject* enemies = findIncludingInactive(engine(), "_enemies");
        ASSERT_NE(enemies, nullptr);
        std::vector<MachineGun*> guns;
        enemies->getComponentsInChildren<MachineGun>(guns, true);
        ASSERT_FALSE(guns.empty());
        for (MachineGun* g : guns) g->PauseFiring();
    }
    void tilt(float x) { Input::get().setAcceleration({x, -std::sqrt(std::max(0.0f, 1.0f - x * x)), 0.0f}); }

private:
    double frame_;
};

}  // namespace gr::test
