// The real binary: the services run in every game, as Android only when asked,
// and the report carries them.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "support/RunProcess.h"
#include "support/TempDir.h"

using namespace gr;
using nlohmann::json;

// Runs the game once per platform as a child process and compares the JSON it wrote with the
// platform asked for.
TEST(ServicesEndToEndTest, TheReportCarriesTheServicesSectionForThePlatformAsked) {
    test::TempDir dir;
    for (const char* platform : {"android", "desktop"}) {
        // Each run has its own report file, so the second cannot pass on the first one's report;
        // the data folder is shared.
        auto report = dir / (std::string(platform) + ".json");
        std::vector<std::string> args = {test::gunroadBinary(), "--headless", "--data-dir", (dir / "data").string(),
                                         "--scene", "Automation", "--until", "0.5", "--platform", platform,
                                         "--report", report.string()};
        auto r = test::runProcess(args, {"GUNROAD_ASSETS=" + std::string(GUNROAD_SOURCE_DIR) + "/tests/data/assets"});
        // Fatal, so that a failed run shows its error output instead of a confusing parse error.
        ASSERT_EQ(r.status, 0) << r.err;
        std::ifstream in(report);
        // Empty or malformed text makes parse throw, which fails the test.
        json j = json::parse(in);
        EXPECT_EQ(j["services"]["running"], true);
        EXPECT_EQ(j["services"]["platform"], std::string(platform) == "android" ? "Android" : "Desktop");
        EXPECT_EQ(j["services"]["fullScreen"]["open"], false);
    }
}
