// The real binary finds its data beside itself once installed, and stops with
// status 3, naming where it looked, when there is none.
#include <gtest/gtest.h>

#include <filesystem>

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
