/*
 * Keeps one process-wide list of named writers and runs them over a shared JSON report, in the
 * order the names were first added.
 */
#include "platform/core/ReportSections.h"

#include "platform/core/Log.h"

namespace gr {

std::vector<std::pair<std::string, ReportSections::Writer>>& ReportSections::list() {
    // Built on first use, so sections can be added during static initialisation of other files.
    static std::vector<std::pair<std::string, Writer>> l;
    return l;
}

void ReportSections::add(const std::string& name, Writer writer) {
    for (auto& [n, w] : list())
        if (n == name) {
            w = std::move(writer);
            return;
        }
    list().emplace_back(name, std::move(writer));
}

void ReportSections::writeAll(Engine& engine, nlohmann::json& report) {
    for (auto& [name, writer] : list()) {
        try {
            writer(engine, report);
        } catch (const std::exception& e) {
            Log::error("REPORT: section '" + name + "' failed: " + e.what());
        }
    }
}

}  // namespace gr
