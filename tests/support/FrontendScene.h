#pragma once
// A front-end scene loaded headless in-process from the game's own assets, with
// the systems the app attaches, for tests that call the components directly.

#include <string_view>

#include "data/CommonFunctions.h"
#include "data/RunSelection.h"
#include "support/SceneFixture.h"

namespace gr::test {

class FrontendScene : public SceneFixture {
public:
    FrontendScene(std::string_view scene, int level) {
        CommonFunctions::resetGameDictionary();
        MainMenuUIState::gamelevel = static_cast<MainMenuUIState::GameLevel>(level);
        MainMenuUIState::InitialCashValue = 1000;
        TruckSelectionState::selectedTruck = TruckSelectionState::Truck::Mafia_Clinton;
        start(scene);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Input::get().beginFrame();
            engine().runFrame(1.0 / 60.0);
        }
    }
};

}  // namespace gr::test
