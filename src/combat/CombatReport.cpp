#include "combat/CombatReport.h"

#include "combat/CombatStats.h"
#include "combat/MachineGun.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace gr {

void writeCombatReport(Engine& engine, nlohmann::json& report) {
    nlohmann::json weapons = nlohmann::json::array();
    if (GameObject* truck = engine.findIfPresent("playertruck"))
        for (Transform* t : truck->transform().children())
            if (auto* gun = t->gameObject().getComponent<MachineGun>())
                weapons.push_back({{"name", t->gameObject().name()},
                                   {"guntype", enumName(gun->guntype)},
                                   {"bulletsLeft", gun->bulletsLeft}});
    report["combat"] = {{"weapons", std::move(weapons)}, {"enemiesDestroyed", CombatStats::enemiesDestroyed}};
}

}  // namespace gr
