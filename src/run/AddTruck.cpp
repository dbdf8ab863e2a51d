/*
 * Puts the chosen truck into the run when its object is created: the menu's level and truck choice
 * give a template path, the template is instantiated at the start position, and the starting
 * camera is aimed at it.
 */
#include "run/AddTruck.h"

#include "data/RunSelection.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "run/ObjectLookAt.h"

namespace gr {

void AddTruck::registerType(TypeRegistry& registry) {
    registry.add<AddTruck>("AddTruck")
        .field("TruckNo", &AddTruck::TruckNo)
        .field("truckName", &AddTruck::truckName)
        .field("playerTruck", &AddTruck::playerTruck);
}

// Truck 2 gives a path ending in 2_playertruck, inside the folder named after the level.
std::string AddTruck::templatePath(int level, int truckNo) {
    return "prefabs/playertrucks/" + gameLevelName(static_cast<MainMenuUIState::GameLevel>(level)) + "/" +
           std::to_string(truckNo) + "_playertruck";
}

void AddTruck::onCreate() {
    Engine& e = gameObject().engine();
    const int level = static_cast<int>(MainMenuUIState::gamelevel);
    // The selection counts from 0 and the templates from 1; this replaces any value the registered
    // field held.
    TruckNo = static_cast<int>(TruckSelectionState::selectedTruck) + 1;
    Log::info("Truck No =" + std::to_string(TruckNo) + "GameLevel =" +
              gameLevelName(static_cast<MainMenuUIState::GameLevel>(level)));
    truckName = templatePath(level, TruckNo);
    Log::info(truckName);
    GameObject* truck = e.instantiate(truckName, {0.0f, kStartHeight, kStartZ}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Stored before the check, so a failed instantiation leaves the field null.
    playerTruck = truck;
    if (!truck) {
        Log::error("RUN: [" + truckName + "] no truck for this level and truck; the run has no truck");
        return;
    }
    truck->setName("playertruck");
    // The camera is optional: without it, or without its look-at component, the truck still
    // stands.
    if (GameObject* cam = e.find("startingscenario_cam"))
        if (auto* look = cam->getComponent<ObjectLookAt>()) look->target = truck;
}

}  // namespace gr
