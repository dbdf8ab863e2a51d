/*
 * Adds a "selection" section to the reports with the level, truck and cash. The callback reads the
 * static fields when it runs, so it gives their values then, not those at registration.
 */
#include "data/RegisterData.h"

#include "data/RunSelection.h"
#include "platform/core/Engine.h"
#include "platform/core/ReportSections.h"
#include "platform/core/TypeRegistry.h"

namespace gr {

void registerDataComponents(TypeRegistry&) {
    ReportSections::add("selection", [](Engine&, nlohmann::json& r) {
        r["selection"] = {
            {"gamelevel", gameLevelName(MainMenuUIState::gamelevel)},
            {"selectedTruck", enumName(TruckSelectionState::selectedTruck)},
            {"InitialCashValue", MainMenuUIState::InitialCashValue},
        };
    });
}

}  // namespace gr
