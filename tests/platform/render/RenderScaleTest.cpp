// The render scale: what the setting and the command line accept, what a bad
// stored value does, and, in a real window under Xvfb, that only the 3D scene
// is drawn smaller: the HUD's glyph edges are as sharp at half scale as at full,
// and screenshots keep the window's size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/Registration.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderScale.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Screen.h"
#include "platform/settings/SqliteSettings.h"
#include "support/TempDir.h"

using namespace gr;

namespace {

// The table pins both ends of the range from each side: 0.5 and 1 pass, 0.49 and 1.01 do not. The
// whole text has to be the value, so a trailing letter, a leading space, upper case and "nan" are
// all refused.
TEST(RenderScaleTest, ChoicesAreAutoOrAScaleFromHalfToFull) {
    struct Case {
        const char* text;
        bool ok;
        bool automatic;
        float scale;
    };
    const Case cases[] = {
        {"auto", true, true, 1.0f},   {"1", true, false, 1.0f},     {"0.5", true, false, 0.5f},  {"0.75", true, false, 0.75f},
        {"1.0", true, false, 1.0f},   {"0.49", false, false, 0.0f}, {"1.01", false, false, 0.0f}, {"2", false, false, 0.0f},
        {"AUTO", false, false, 0.0f}, {"", false, false, 0.0f},     {"0.7x", false, false, 0.0f}, {"nan", false, false, 0.0f},
        {"-0.5", false, false, 0.0f}, {" 0.6", false, false, 0.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        RenderScaleChoice c;
        ASSERT_EQ(RenderScale::parse(k.text, c), k.ok);
        // For refused text only the return value is checked, so the 0.0f in those rows is a filler
        // and says nothing about what parse leaves in c.
        if (!k.ok) continue;
        EXPECT_EQ(c.automatic, k.automatic);
        if (!k.automatic) {
            EXPECT_FLOAT_EQ(c.fixed, k.scale);
        }
        // toText and parse have to stay a pair: a change to the written form that parse refuses,
        // or that loses digits of 0.75, fails here.
        RenderScaleChoice back;
        ASSERT_TRUE(RenderScale::parse(RenderScale::toText(c), back)) << "what is written reads back";
        EXPECT_EQ(back, c);
    }
}

TEST(RenderScaleTest, TheStoredChoiceIsReadAndABadOneIsAutoWithALogLine) {
    test::TempDir dir;
    SqliteSettings store(dir.path());
    Log::setQuiet(true);
    // The recent log lines are shared by the whole process. Without clearing them, a RENDER: line
    // from an earlier test would fail the check below that good values log nothing.
    Log::clearRecent();
    EXPECT_EQ(RenderScale::readStored(store), (RenderScaleChoice{true, 1.0f})) << "missing: auto";
    RenderScale::writeStored(store, {false, 0.75f});
    EXPECT_EQ(store.getString(RenderScale::kSettingKey), "0.75");
    EXPECT_EQ(RenderScale::readStored(store), (RenderScaleChoice{false, 0.75f}));
    // The key held a string until now. The reader has to cope with a stored number as well as with
    // text.
    store.setFloat(RenderScale::kSettingKey, 0.6f);
    EXPECT_EQ(RenderScale::readStored(store), (RenderScaleChoice{false, 0.6f})) << "a float set by hand counts too";
    EXPECT_FALSE(Log::contains("RENDER:"));
    // One value is no number at all, the other is a number under the lower bound of 0.5. Both must
    // end as auto, and the log line must quote the stored text.
    for (const char* bad : {"sharp", "0.2"}) {
        store.setString(RenderScale::kSettingKey, bad);
        EXPECT_EQ(RenderScale::readStored(store), (RenderScaleChoice{true, 1.0f})) << bad;
        EXPECT_TRUE(Log::contains(std::string("RENDER: stored render.scale '") + bad + "' is neither auto nor a scale from 0.5 to 1"));
    }
    Log::setQuiet(false);
}

TEST(RenderScaleTest, EachSceneStartsAtTheScaleItLastRanAt) {
    // RenderScale keeps its state in statics, so the test resets it here and again at its end, to
    // neither inherit nor leave behind a choice, a budget or scene scales.
    RenderScale::reset();
    RenderScale::setChoice({true, 1.0f});
    RenderScale::setBudget(1.0 / 120.0, false);
    RenderScale::sceneChanged("Gameplay");
    // The budget is 8.3 ms. A frame costs 4 + 16 = 20 ms at full scale and 4 + 16 * 0.25 = 8 ms at
    // half, so the scale has to come down a long way.
    for (int i = 0; i < 400; ++i) {
        const float s = RenderScale::current();
        RenderScale::frameDone(0.004 + 0.016 * s * s, false);  // far over the budget, and the pixels are the cost
    }
    const float run = RenderScale::current();
    EXPECT_LT(run, 1.0f);
    RenderScale::sceneChanged("MainMenu");
    // The menu has to end at full scale. Otherwise the check after returning to Gameplay could
    // pass merely because the scale had never moved in between.
    for (int i = 0; i < 400; ++i) RenderScale::frameDone(0.001, false);  // far under it
    EXPECT_EQ(RenderScale::current(), 1.0f);
    RenderScale::sceneChanged("Gameplay");
    EXPECT_EQ(RenderScale::current(), run) << "back in the run: where it was, not relearnt from full";
    RenderScale::setChoice({false, 0.6f});
    EXPECT_FLOAT_EQ(RenderScale::current(), 0.6f) << "a fixed choice is the scale";
    RenderScale::reset();
}

// In a real window

struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top
    // Brightness at a screen position with the origin at the bottom left.
    float at(int x, int y) const {
        // Rows are stored from the top while y counts from the bottom, hence the flip: in a
        // picture 720 high, y = 0 reads row 719. x and y must lie inside the picture.
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
        return (p[0] + p[1] + p[2]) / (3.0f * 255.0f);
    }
};

// The game runs are made once for the suite and their pictures and logs kept in statics, because
// gtest builds a new fixture object for each test. A problem in any run is kept as text and fails
// the test in SetUp, before its body reads an empty picture.
class RenderScaleScreenshot : public ::testing::Test {
protected:
    // Returns an empty string on success and otherwise the reason with the game's log. The log
    // file is named by scale alone, so runs within the suite need different scales to keep their
    // logs apart.
    static std::string shoot(const std::string& scale, const std::string& size, Picture& out, std::string& log) {
        const auto shot = dir_ / ("scale-" + scale + "-" + size + ".png");
        const auto script = dir_ / "shot.script";
        // The stream is a temporary, so the script is closed and complete on disk before the game
        // is started. Each run overwrites it, which works because std::system waits for the game
        // to end.
        std::ofstream(script) << "1.0 screenshot " << shot.string() << "\n1.1 quit\n";
        const auto logFile = dir_ / ("scale-" + scale + ".log");
        // Software GL removes the need for a graphics card, -a lets xvfb-run pick a free display
        // number, and timeout turns a hung game into a non-zero exit code. The virtual screen has
        // to be at least as large as the largest window asked for.
        const std::string cmd = "LIBGL_ALWAYS_SOFTWARE=1 timeout 120 xvfb-run -a -s \"-screen 0 1280x720x24\" \"" GUNROAD_BINARY
                                "\" --scene RenderDemo --size " + size + " --no-vsync --render-scale " + scale + " --script \"" +
                                script.string() + "\" --data-dir \"" + (dir_ / "data").string() + "\" > \"" + logFile.string() + "\" 2>&1";
        const int rc = std::system(cmd.c_str());
        std::ifstream in(logFile);
        log.assign(std::istreambuf_iterator<char>(in), {});
        if (rc != 0) return "the game exited with " + std::to_string(rc) + ":\n" + log;
        std::string err;
        if (!PngFile::read(shot.string(), out.w, out.h, out.rgba, err)) return "no screenshot: " + err + "\n" + log;
        return {};
    }
    static void SetUpTestSuite() {
        dir_ = std::filesystem::temp_directory_path() / ("gunroad-scale-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
            problem_ = "xvfb-run is not installed (Debian package xvfb)";
            return;
        }
        // The first failure stops the later runs, so problem_ names the original cause. The third
        // run uses another window size, to show that the picture follows the window and not a
        // fixed 1280x720.
        problem_ = shoot("1", "1280x720", full_, fullLog_);
        if (problem_.empty()) problem_ = shoot("0.5", "1280x720", half_, halfLog_);
        if (problem_.empty()) problem_ = shoot("0.75", "800x600", small_, smallLog_);
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void SetUp() override {
        if (!problem_.empty()) FAIL() << problem_;
    }
    // Where the demo's English HUD line is, from the same scene laid out headless.
    static glm::vec4 hudLine() {
        registerAllComponents(TypeRegistry::global());
        Log::setQuiet(true);
        // This must match the size of the full and half scale runs, since the rectangle is used
        // directly as pixel positions in their pictures.
        Screen::setSize(1280, 720);
        Resources resources(Resources::defaultRoots());
        EngineDef def;
        def.resources = &resources;
        Engine engine(def);
        RenderAssets::clear();
        EXPECT_TRUE(engine.loadSceneNow("RenderDemo"));
        glm::vec4 rect{};
        UiCanvas* c = engine.find("Canvas")->getComponent<UiCanvas>();
        UiSystem::layout(*c);
        for (const UiNode& n : c->nodes())
            if (n.object->name() == "txtEnglish") rect = n.rect;
        RenderAssets::clear();
        Log::setQuiet(false);
        return rect;
    }
    // Sharp steps between neighbours along rows: a glyph's edge, drawn at the window's own pixels.
    static int sharpEdges(const Picture& p, const glm::vec4& r, const Picture* reference = nullptr) {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.w); ++y)
            for (int x = static_cast<int>(r.x); x + 1 < static_cast<int>(r.z); ++x) {
                // With a reference, a pair counts only if both pictures have the step there, so
                // new edges elsewhere cannot make up for lost ones. A step from 1.0 to 0.3 is 0.7
                // and counts; blurred into two steps of 0.35 it does not.
                const Picture& judge = reference ? *reference : p;
                if (std::abs(judge.at(x, y) - judge.at(x + 1, y)) < 0.6f) continue;  // an edge where the reference has one
                if (std::abs(p.at(x, y) - p.at(x + 1, y)) >= 0.6f) ++n;
            }
        return n;
    }

    static inline std::filesystem::path dir_;
    static inline std::string problem_, fullLog_, halfLog_, smallLog_;
    static inline Picture full_, half_, small_;
};

}  // namespace

// One test, so ctest starts the game three times, not nine.
TEST_F(RenderScaleScreenshot, HudStaysSharpAtHalfScaleAndScreenshotsKeepTheWindowSize) {
    EXPECT_EQ(full_.w, 1280);
    EXPECT_EQ(full_.h, 720);
    EXPECT_EQ(half_.w, 1280) << "the scaled 3D is stretched over the whole window";
    EXPECT_EQ(half_.h, 720);
    EXPECT_EQ(small_.w, 800) << "a screenshot has the window's size at any scale";
    EXPECT_EQ(small_.h, 600);
    EXPECT_NE(halfLog_.find("screenshot saved (1280x720)"), std::string::npos) << halfLog_;
    EXPECT_NE(smallLog_.find("screenshot saved (800x600)"), std::string::npos) << smallLog_;
    EXPECT_EQ(halfLog_.find("GL error"), std::string::npos) << halfLog_;

    // The HUD line's glyph edges: as many, at the same pixels, at half scale as at full.
    const glm::vec4 line = hudLine();
    // If the text node is not found the rectangle stays all zero, and this stops the test before
    // it compares counts of nothing.
    ASSERT_GT(line.z - line.x, 100.0f);
    const int edges = sharpEdges(full_, line);
    ASSERT_GT(edges, 120) << "the line has glyphs with hard edges";
    const int kept = sharpEdges(half_, line, &full_);
    // Multiplying before the integer division matters: 200 edges give 19000 / 100 = 190, while 95
    // / 100 on its own would be 0.
    EXPECT_GE(kept, edges * 95 / 100) << "at half scale the glyphs keep their edges: " << kept << " of " << edges;
    std::cout << "glyph edges " << edges << ", kept at half scale " << kept << "\n";

    // The 3D scene itself is drawn at half the pixels: above the HUD, across the road and grass,
    // hard edges between neighbouring pixels become fewer (and none of it is blank).
    const glm::vec4 scene{0.0f, 400.0f, 1280.0f, 560.0f};
    // Unlike sharpEdges, this counts each picture by itself, with no reference, and takes the step
    // as an argument. The 3D scene is compared at 0.08, a far smaller step than the 0.6 used for
    // glyphs.
    auto edgesOver = [](const Picture& p, const glm::vec4& r, float step) {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.w); ++y)
            for (int x = static_cast<int>(r.x); x + 1 < static_cast<int>(r.z); ++x)
                if (std::abs(p.at(x, y) - p.at(x + 1, y)) >= step) ++n;
        return n;
    };
    const int full3d = edgesOver(full_, scene, 0.08f), half3d = edgesOver(half_, scene, 0.08f);
    EXPECT_GT(full3d, 0);
    EXPECT_LT(half3d, full3d) << "softer 3D at half scale";
    std::cout << "3D edges " << full3d << " at full scale, " << half3d << " at half\n";
    EXPECT_GT(half3d, 0) << "but not blank";
}
