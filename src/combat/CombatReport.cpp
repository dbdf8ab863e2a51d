/*
 * Builds the "combat" section from three places: the guns on the truck, the run's kill counter and
 * the damage tally. It only reads them, and writes into the report it is given.
 */
#include "combat/CombatReport.h"

#include "combat/CombatStats.h"
#include "combat/MachineGun.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "run/DamageTally.h"

namespace gr {

void writeCombatReport(Engine& engine, nlohmann::json& report) {
    nlohmann::json weapons = nlohmann::json::array();
    // Without a truck the weapons list stays empty. Only direct children are searched, so a gun
    // nested deeper is not listed.
    if (GameObject* truck = engine.findIfPresent("playertruck"))
        for (Transform* t : truck->transform().children())
            if (auto* gun = t->gameObject().getComponent<MachineGun>())
                weapons.push_back({{"name", t->gameObject().name()},
                                   {"guntype", enumName(gun->guntype)},
                                   {"bulletsLeft", gun->bulletsLeft}});
    // What hurt the truck in this run: hits and life taken, by source.
    nlohmann::json damage = nlohmann::json::object();
    // Each source gets an entry, even with no hits, so the keys are the same in every report.
    for (int i = 0; i < DamageTally::kSources; ++i) {
        const auto s = static_cast<DamageTally::Source>(i);
        const DamageTally::Entry& e = DamageTally::entry(s);
        damage[DamageTally::nameOf(s)] = {{"hits", e.hits}, {"damage", e.damage}};
    }
    report["combat"] = {{"weapons", std::move(weapons)},
                        {"enemiesDestroyed", CombatStats::enemiesDestroyed},
                        {"damageBySource", std::move(damage)}};
}

}  // namespace gr
