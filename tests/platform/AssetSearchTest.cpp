// Where the data folder is looked for: GUNROAD_ASSETS, then the installed
// share/gunroad beside the binary, then the build tree; nothing found names
// every place.
#include <gtest/gtest.h>

#include "platform/core/AssetSearch.h"
#include "support/TempDir.h"

using namespace gr;
namespace fs = std::filesystem;

namespace {

// A prefix with an installed game and a build tree beside it; each case leaves out what it needs gone.
struct Layout {
    bool installed = false;      // prefix/share/gunroad/scenes
    bool strayShare = false;     // prefix/share/gunroad without scenes (not a data folder)
    bool sourceTree = false;     // src/assets/scenes
    bool envFolder = false;      // env/ exists
};

void make(const test::TempDir& dir, const Layout& l) {
    fs::create_directories(dir / "prefix/bin");
    if (l.installed) fs::create_directories(dir / "prefix/share/gunroad/scenes");
    if (l.strayShare) fs::create_directories(dir / "prefix/share/gunroad");
    if (l.sourceTree) {
        fs::create_directories(dir / "src/assets/scenes");
        fs::create_directories(dir / "build/assets-generated");
    }
    if (l.envFolder) fs::create_directories(dir / "env");
}

}  // namespace

TEST(AssetSearchTest, TheFirstPlaceThatExistsWinsInOrder) {
    using From = AssetLocation::From;
    struct Case {
        const char* what;
        Layout layout;
        std::string env;             // relative to the temporary folder, ':' separated; "" unset
        bool exeKnown;
        From from;
        std::vector<std::string> roots;  // relative to the temporary folder
    };
    const Case cases[] = {
        {"the override wins over an install and a build tree", {true, false, true, true}, "env", true, From::Environment, {"env"}},
        {"only the override's folders that exist are used", {false, false, true, true}, "missing:env", true, From::Environment, {"env"}},
        {"an override naming nothing is not quietly replaced", {true, false, true, false}, "missing", true, From::None, {}},
        {"installed beside the binary wins over the build tree", {true, false, true, false}, "", true, From::Installed, {"prefix/share/gunroad"}},
        {"a share/gunroad without scenes is no data folder", {false, true, true, false}, "", true, From::BuildTree, {"src/assets", "build/assets-generated"}},
        {"the build tree when nothing is installed", {false, false, true, false}, "", true, From::BuildTree, {"src/assets", "build/assets-generated"}},
        {"the build tree when the binary's folder is unknown", {true, false, true, false}, "", false, From::BuildTree, {"src/assets", "build/assets-generated"}},
        {"nothing found", {false, false, false, false}, "", true, From::None, {}},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        make(dir, c.layout);
        AssetSearch s;
        if (!c.env.empty()) {
            std::string env;
            std::size_t start = 0;
            for (std::size_t colon; (colon = c.env.find(':', start)) != std::string::npos; start = colon + 1)
                env += (dir / c.env.substr(start, colon - start)).string() + ":";
            s.env = env + (dir / c.env.substr(start)).string();
        }
        if (c.exeKnown) s.exeDir = dir / "prefix/bin";
        s.installedRelative = "../share/gunroad";
        s.buildTree = {dir / "src/assets", dir / "build/assets-generated"};
        AssetLocation at = locateAssets(s);
        EXPECT_EQ(at.from, c.from) << c.what;
        std::vector<fs::path> want;
        for (const std::string& r : c.roots) want.push_back(dir / r);
        EXPECT_EQ(at.roots, want) << c.what;
        EXPECT_EQ(at.found(), c.from != From::None) << c.what;
    }
}

TEST(AssetSearchTest, NothingFoundNamesEveryPlaceLookedAt) {
    test::TempDir dir;
    make(dir, {});
    AssetSearch s{"", dir / "prefix/bin", "../share/gunroad", {dir / "src/assets", dir / "build/assets-generated"}};
    AssetLocation at = locateAssets(s);
    ASSERT_FALSE(at.found());
    const std::string text = at.failureText();
    for (const fs::path& place : {dir / "prefix/share/gunroad", dir / "src/assets", dir / "build/assets-generated"})
        EXPECT_NE(text.find(place.string()), std::string::npos) << place << " missing from:\n" << text;
    EXPECT_NE(text.find("GUNROAD_ASSETS"), std::string::npos) << text;  // says how to point at the data

    // An override that names nothing says so, and only it was looked at.
    s.env = (dir / "nowhere").string();
    at = locateAssets(s);
    ASSERT_EQ(at.searched.size(), 1u);
    EXPECT_NE(at.searched[0].find("nowhere"), std::string::npos);
    EXPECT_NE(at.searched[0].find("GUNROAD_ASSETS"), std::string::npos);
}
