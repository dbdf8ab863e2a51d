#pragma once
// The real "Gameplay" scene with its HUD, headless, for the HUD's tests: the
// HUD of the scene, its buttons by name (clicked the way a completed press
// clicks them), and a reload of the scene after stored settings were preset.

#include <climits>

#include "hud/GameplayUI.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "run/GunAmmo.h"
#include "support/GameplayScene.h"

namespace gr::test {

class HudScene : public GameplayScene {
public:
    // Each level has its three trucks (0-2 the first, 3-5 the second, ...).
    explicit HudScene(int truck = 0) : GameplayScene(truck / 3 + 1, truck) {}

    GameplayUI* ui() { return GameplayUI::_instance; }
    // The scene again, as a new run with whatever is stored now.
    bool reload() {
        carscript::resetStatics();
        return engine().loadSceneNow("Gameplay");
    }
    // Until the truck's start sequence has shown the in-run HUD.
    bool runUntilHudShown() {
        return runUntil([&] { return ui() && ui()->goGameGUI.get() && ui()->goGameGUI.get()->activeSelf(); }, now() + 20.0);
    }
    void runFor(double seconds) { runUntil(now() + seconds); }
    GameObject* hudObject(std::string_view name) {
        GameObject* found = nullptr;
        Engine::forEachIn(ui()->gameObject(), [&](GameObject& o) {
            if (!found && o.name() == name) found = &o;
        });
        return found;
    }
    // A press and release on the button of that name.
    void click(std::string_view name) {
        GameObject* b = hudObject(name);
        ASSERT_NE(b, nullptr) << name;
        UiButton* button = b->getComponent<UiButton>();
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    std::string text(const ComponentRef<UiText>& t) { return t.get() ? t.get()->text() : std::string("<none>"); }
    float indicatorX(bool left) { return (left ? ui()->goReloadLeft : ui()->goReloadRight).get()->transform().localPosition().x; }
    GunAmmo* gun(const char* mount) {
        Transform* m = truck() ? truck()->transform().find(mount) : nullptr;
        return m ? m->gameObject().getComponent<GunAmmo>() : nullptr;
    }
};

}  // namespace gr::test
