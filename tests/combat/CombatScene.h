#pragma once
// The real Gameplay scene for combat tests, with a listener on "scriptObject"
// that notes the time of every "UpdateBulletCounter" a gun sends, and taps on
// the fire buttons through the touch dispatcher, as a finger would.

#include <optional>
#include <vector>

#include "combat/MachineGun.h"
#include "combat/Shoot.h"
#include "platform/core/Component.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptTargets.h"
#include "support/GameplayScene.h"

namespace gr::test {

class ShotListener : public Component {
public:
    std::vector<double> times;
    void UpdateBulletCounter() { times.push_back(gameObject().engine().time().time); }
    static void registerOnce() {
        static bool done = false;
        if (done) return;
        done = true;
        TypeRegistry::global().add<ShotListener>("TestShotListener").method("UpdateBulletCounter", &ShotListener::UpdateBulletCounter);
    }
};

class CombatScene : public GameplayScene {
public:
    explicit CombatScene(int level = 1, int truck = 0) : GameplayScene(level, truck) {
        ShotListener::registerOnce();
        listener = &find("scriptObject")->addComponent<ShotListener>();
        frame();
        frame();  // first frames: pools read, buttons mounted and registered
    }
    MachineGun* gun(std::string_view path) {
        GameObject* o = find(path);
        return o ? o->getComponent<MachineGun>() : nullptr;
    }
    // A finger down on the named button in one frame and up in the next.
    bool tap(std::string_view button) {
        std::optional<glm::vec2> at = ScriptTargets::find(button);
        if (!at) return false;
        // The backend's part of the frame: fed events become this frame's input.
        Input::get().feedTouch(7, *at, true, false);
        Input::get().beginFrame();
        frame();
        Input::get().feedTouch(7, *at, false, true);
        Input::get().beginFrame();
        frame();
        Input::get().beginFrame();
        return true;
    }
    int activeBullets() {
        int n = 0;
        GameObjectPool& p = *track()->bulletPool;
        for (int i = 0; i < p.poolLength(); ++i) n += p.member(i)->activeSelf() ? 1 : 0;
        return n;
    }
    ShotListener* listener = nullptr;
};

}  // namespace gr::test
