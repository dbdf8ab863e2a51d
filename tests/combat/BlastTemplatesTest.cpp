// Blasts in the shipped templates: a blast that sends damage needs something
// that takes it. The truck and the enemies count hits by projectile name and
// nothing on the road carries hit points, so no template may carry a damaging
// blast; the shells' flash still comes and goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameplayScene.h"

using namespace gr;
using namespace gr::test;

namespace {

// Every component type of a template or scene file, children included.
void typesIn(const nlohmann::json& o, std::vector<std::string>& out) {
    if (o.is_object()) {
        if (auto c = o.find("components"); c != o.end() && c->is_array())
            for (const auto& comp : *c)
                if (comp.contains("type") && comp["type"].is_string()) out.push_back(comp["type"]);
        for (const auto& [k, v] : o.items())
            if (v.is_structured()) typesIn(v, out);
    } else if (o.is_array()) {
        for (const auto& v : o) typesIn(v, out);
    }
}

std::vector<std::string> filesWith(const std::string& type) {
    std::vector<std::string> found;
    for (const char* dir : {"/assets/prefabs", "/assets/scenes"})
        for (const auto& f : std::filesystem::recursive_directory_iterator(std::string(GUNROAD_SOURCE_DIR) + dir)) {
            if (f.path().extension() != ".json") continue;
            std::ifstream in(f.path());
            std::vector<std::string> types;
            typesIn(nlohmann::json::parse(in), types);
            for (const std::string& t : types)
                if (t == type) {
                    found.push_back(f.path().filename().string());
                    break;
                }
        }
    return found;
}

}  // namespace

TEST(BlastTemplates, NoBlastSendsDamageWhereNothingTakesIt) {
    const auto receivers = filesWith("DamageReceiver");
    const auto blasts = filesWith("ExplosionSimple");
    if (receivers.empty()) {
        std::string list;
        for (const auto& b : blasts) list += " " + b;
        EXPECT_TRUE(blasts.empty()) << "blasts that damage, with no hit points anywhere to take it:" << list;
    }
}

TEST(BlastTemplates, AShellsFlashGoesAQuarterSecondAfterItCame) {
    GameplayScene s;
    s.frame();
    ObjectRef flash = s.engine().instantiate("prefabs/Effects/explosions/shellexplosion", {0.0f, 1.0f, -50.0f},
                                             glm::quat(1, 0, 0, 0));
    ASSERT_NE(flash.get(), nullptr);
    const double made = s.now();
    s.runUntil(made + 0.2);
    EXPECT_NE(flash.get(), nullptr);
    s.runUntil(made + 0.3);
    EXPECT_EQ(flash.get(), nullptr);
}
