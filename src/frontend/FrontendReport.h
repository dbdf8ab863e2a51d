#pragma once
// The report's "frontend" section: the selection handed to the run, the movie,
// and the state of the menu, the truck selection, the story or the splash on screen.

#include <nlohmann/json.hpp>

namespace gr {
class Engine;
void writeFrontendReport(Engine& engine, nlohmann::json& report);
}  // namespace gr
