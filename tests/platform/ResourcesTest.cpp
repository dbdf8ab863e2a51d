// Resource paths: case-insensitive lookup across roots, never outside them.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "support/TempDir.h"

using namespace gr;

// Checks Resources in two steps: the path rule alone, then lookup, listing and reading over two
// temporary roots holding the same file in different spellings.
TEST(ResourcesTest, PathsThatLeaveTheRootsAreRefused) {
    struct Case {
        const char* path;
        bool ok;
    };
    // "a..b/c" passes because ".." is refused only as a whole path segment.
    const Case cases[] = {
        {"prefabs/power/nitro", true}, {"a..b/c", true},        {"..", false},       {"prefabs/../x", false},
        {"/etc/passwd", false},        {"C:/windows", false},   {"a\\b", false},     {"", false},
        {"prefabs/..", false},         {"./prefabs/x", true},
    };
    // checkPath returns the reason for a refusal, so empty text means accepted.
    for (const Case& c : cases) EXPECT_EQ(Resources::checkPath(c.path).empty(), c.ok) << c.path;
}

TEST(ResourcesTest, LookupIsCaseInsensitiveAndTheFirstRootWins) {
    test::TempDir a, b;
    a.write("Prefabs/Power/Nitro.json", "a");
    b.write("prefabs/power/nitro.json", "b");
    b.write("sounds/snd_bg1.wav", "b");
    Resources r({a.path(), b.path()});
    auto f = r.find("prefabs/power/NITRO", {".json"});
    ASSERT_TRUE(f);
    // Three steps up from Prefabs/Power/Nitro.json lead to the root that supplied the file.
    EXPECT_EQ(f->parent_path().parent_path().parent_path(), a.path());
    EXPECT_TRUE(r.find("sounds/snd_bg1.wav"));
    // Both roots hold nitro, yet it is listed once and without its extension.
    EXPECT_EQ(r.list("prefabs/power", ".json"), std::vector<std::string>{"prefabs/power/nitro"});
    std::string text, err;
    EXPECT_TRUE(r.readText("prefabs/power/nitro", text, &err, {".json"}));
    EXPECT_EQ(text, "a");
    Log::setQuiet(true);
    EXPECT_FALSE(r.readText("../secret", text, &err));
    EXPECT_NE(err.find("'..' is not allowed"), std::string::npos);
    Log::setQuiet(false);
}
