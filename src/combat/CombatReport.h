#pragma once
// The "combat" section of the run report: each weapon of the truck with its
// rounds left, the enemies destroyed in this run, and the damage the truck
// took in it by source (hits and life, per enemy projectile, rams and other).

#include <nlohmann/json.hpp>

namespace gr {

class Engine;

void writeCombatReport(Engine& engine, nlohmann::json& report);

}  // namespace gr
