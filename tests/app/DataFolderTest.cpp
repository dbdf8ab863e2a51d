// The real binary, placed as an install places it, uses the data and the movie
// plugin beside it, and stops with status 3, naming where it looked, when
// there is no data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/RunProcess.h"
#include "support/TempDir.h"

using namespace gr;
namespace fs = std::filesystem;

TEST(DataFolderTest, AnInstalledBinaryUsesTheDataBesideIt) {
    test::TempDir prefix;
    fs::create_directories(prefix / "bin");
    fs::path exe = prefix / "bin/gunroad";
    // A hard link is the binary at another place without copying its hundred megabytes.
    std::error_code ec;
    fs::create_hard_link(test::gunroadBinary(), exe, ec);
    if (ec) fs::copy_file(test::gunroadBinary(), exe);
    prefix.write("share/gunroad/scenes/OnlyScene.json", R"({"objects": []})");
    auto r = test::runProcess({exe.string(), "validate"}, {"GUNROAD_ASSETS="});
    EXPECT_EQ(r.status, 0) << r.err;
    // One scene and no templates: the build tree's data was not used.
    EXPECT_NE(r.out.find("1 scenes, 0 templates, 0 problems"), std::string::npos) << r.out;
}

TEST(DataFolderTest, AMissingDataFolderIsNamedAndEndsWithStatus3) {
    test::TempDir dir;
    const std::string nowhere = (dir / "no-such-folder").string();
    for (std::vector<std::string> args : {std::vector<std::string>{"validate"}, {"--headless", "--until", "1"}}) {
        args.insert(args.begin(), test::gunroadBinary());
        auto r = test::runProcess(args, {"GUNROAD_ASSETS=" + nowhere});
        EXPECT_EQ(r.status, 3) << args[1];
        EXPECT_NE(r.err.find("data folder was not found"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(nowhere), std::string::npos) << r.err;
    }
}

TEST(DataFolderTest, AnInstalledBinaryLoadsTheMoviePluginFromItsLibFolder) {
    test::TempDir prefix;
    fs::create_directories(prefix / "games");
    fs::create_directories(prefix / "lib/gunroad");
    const fs::path built = test::gunroadBinary();
    fs::path exe = prefix / "games/gunroad";
    fs::path plugin = prefix / "lib/gunroad/libgunroad_movie.so";
    for (auto [from, to] : {std::pair{built, exe}, std::pair{built.parent_path() / "libgunroad_movie.so", plugin}}) {
        std::error_code ec;
        fs::create_hard_link(from, to, ec);
        if (ec) fs::copy_file(from, to);
    }
    // The start scene plays the intro movie, which loads the plugin: the installed one,
    // though the one the build wrote is still there.
    const fs::path report = prefix / "start.json";
    auto r = test::runProcess({exe.string(), "--headless", "--until", "0.5", "--data-dir", (prefix / "data").string(),
                               "--report", report.string()}, {"GUNROAD_ASSETS="});
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(report);
    const nlohmann::json j = nlohmann::json::parse(in);
    EXPECT_EQ(j["install"]["moviePlugin"], plugin.string()) << j["install"].dump();
    EXPECT_EQ(j["install"]["dataFrom"], "build tree");
}
