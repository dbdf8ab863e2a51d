#pragma once
// The run report: one JSON object with the engine's state, every stored
// setting, every object of the loaded scenes, the last log lines, and the
// sections the subsystems add (ReportSections).

#include <string>

#include <nlohmann/json.hpp>

namespace gr {

class Engine;

nlohmann::json buildReport(Engine& engine);
// The report as the text a report file holds.
std::string reportText(Engine& engine);
// Writes the report; false (and an error line) when the file cannot be written.
bool writeReport(Engine& engine, const std::string& file);

}  // namespace gr
