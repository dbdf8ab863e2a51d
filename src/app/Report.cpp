/*
 * Takes a snapshot of the engine as one JSON object and hands it out as an object, as text or as a
 * file. Each form is built on the one before, so a file holds just what reportText returns.
 */
#include "app/Report.h"

#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ReportSections.h"
#include "platform/settings/Settings.h"

namespace gr {

nlohmann::json buildReport(Engine& engine) {
    using nlohmann::json;
    json r = json::object();
    const Time& t = engine.time();
    r["scene"] = engine.sceneName();
    r["frame"] = t.frameCount;
    r["time"] = t.time;
    r["unscaledTime"] = t.unscaledTime;
    r["timeScale"] = t.timeScale;

    // Stays an empty object when the engine has no settings, so the key is always present.
    json settings = json::object();
    if (Settings* s = engine.settings())
        for (const SettingEntry& e : s->entries()) {
            json v;
            switch (e.type) {
                case SettingType::Int: v = e.intValue; break;
                case SettingType::Float: v = e.floatValue; break;
                case SettingType::String: v = e.stringValue; break;
            }
            settings[e.key] = {{"type", settingTypeName(e.type)}, {"value", v}};
        }
    r["settings"] = std::move(settings);

    json objects = json::array();
    engine.forEachObject([&](GameObject& o) {
        if (o.isDestroying()) return;
        glm::vec3 p = o.transform().position();
        objects.push_back({{"path", o.path()}, {"active", o.activeInHierarchy()}, {"position", {p.x, p.y, p.z}}});
    });
    r["objects"] = std::move(objects);

    // Runs before the log is copied, so lines logged while the sections are written are candidates
    // for it too.
    ReportSections::writeAll(engine, r);

    json log = json::array();
    for (const LogEntry& e : Log::recent()) log.push_back(e.level == LogLevel::Error ? "ERROR " + e.text : e.text);
    r["log"] = std::move(log);
    return r;
}

std::string reportText(Engine& engine) {
    // Text that is not valid UTF-8 gets replacement characters; with the default handler dump
    // would throw.
    return buildReport(engine).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
}

bool writeReport(Engine& engine, const std::string& file) {
    // Built before the file is opened, because opening empties an existing file.
    const std::string text = reportText(engine);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        Log::error("REPORT: [" + file + "] cannot be written");
        return false;
    }
    out << text;
    return static_cast<bool>(out);
}

}  // namespace gr
