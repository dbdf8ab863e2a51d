#pragma once
// The "combat" section of the run report: each weapon of the truck with its
// rounds left, and the enemies destroyed in this run.

#include <nlohmann/json.hpp>

namespace gr {

class Engine;

void writeCombatReport(Engine& engine, nlohmann::json& report);

}  // namespace gr
