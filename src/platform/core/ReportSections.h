#pragma once
// The run report (--report, the script's "report" command) is one JSON object;
// each subsystem adds its own sections here without the report knowing it.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace gr {

class Engine;

class ReportSections {
public:
    using Writer = std::function<void(Engine&, nlohmann::json& report)>;

    static void add(const std::string& name, Writer writer);  // replaces a section of the same name
    static void writeAll(Engine& engine, nlohmann::json& report);

private:
    static std::vector<std::pair<std::string, Writer>>& list();
};

}  // namespace gr
