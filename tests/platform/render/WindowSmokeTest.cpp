// The real window under Xvfb with Mesa's software renderer: the demo scene is
// drawn, the script takes a screenshot and quits, and the picture shows the
// sky, the road, the grass, a crate, the HUD button and the Chinese line where
// the headless camera and UI maths say they are.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/Registration.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderAssets.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Screen.h"

using namespace gr;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top
    // Screen position with the origin at the bottom left, as the engine counts.
    glm::vec3 at(float x, float y) const {
        int px = std::clamp(static_cast<int>(x), 0, w - 1), py = std::clamp(h - 1 - static_cast<int>(y), 0, h - 1);
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(py) * static_cast<std::size_t>(w) + static_cast<std::size_t>(px)) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }
};

// The screen of an Xvfb started with -fbdir: an XWD image of 32-bit pixels, red in the third byte.
std::string readXvfbScreen(const std::filesystem::path& file, Picture& out) {
    std::ifstream in(file, std::ios::binary);
    const std::string d((std::istreambuf_iterator<char>(in)), {});
    if (d.size() < 100) return "no Xvfb screen at " + file.string();
    auto field = [&](int i) {
        const auto* b = reinterpret_cast<const unsigned char*>(d.data()) + i * 4;
        return (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (std::uint32_t(b[2]) << 8) | b[3];
    };
    const std::uint32_t header = field(0), w = field(4), h = field(5), byteOrder = field(7), bpp = field(11), stride = field(12),
                        redMask = field(14), colours = field(19);
    if (bpp != 32 || byteOrder != 0 || redMask != 0xff0000u) return "an Xvfb screen of another pixel layout";
    const std::size_t start = header + std::size_t(colours) * 12;
    if (d.size() < start + std::size_t(stride) * h) return "a short Xvfb screen";
    out.w = static_cast<int>(w);
    out.h = static_cast<int>(h);
    out.rgba.resize(std::size_t(w) * h * 4);
    for (std::size_t y = 0; y < h; ++y)
        for (std::size_t x = 0; x < w; ++x) {
            const char* p = &d[start + y * stride + x * 4];
            std::uint8_t* q = &out.rgba[(y * w + x) * 4];
            q[0] = static_cast<std::uint8_t>(p[2]);
            q[1] = static_cast<std::uint8_t>(p[1]);
            q[2] = static_cast<std::uint8_t>(p[0]);
            q[3] = 255;
        }
    return {};
}

double meanDifference(const Picture& a, const Picture& b) {
    double diff = 0.0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) diff += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    return diff / static_cast<double>(a.rgba.size());
}

bool have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

std::string describe(const glm::vec3& c) {
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.z) + ")";
}

class WindowSmokeTest : public ::testing::Test {
protected:
    // Runs the demo in a window and reads its screenshot; "" or what went wrong.
    static std::string runDemo(const std::string& tag, const std::string& env, Picture& out, std::string& log) {
        const auto shot = dir_ / (tag + ".png");
        const auto script = dir_ / (tag + ".script");
        // A second in, the smoke has risen and the first frames' glyphs are in the atlas.
        std::ofstream(script) << "1.0 screenshot " << shot.string() << "\n1.1 quit\n";
        const std::string cmd = env + " LIBGL_ALWAYS_SOFTWARE=1 timeout 120 xvfb-run -a -s \"-screen 0 1280x720x24\" \"" GUNROAD_BINARY
                                "\" --scene RenderDemo --size 1280x720 --no-vsync --render-scale 1 --script \"" + script.string() +
                                "\" --data-dir \"" +
                                (dir_ / "data").string() + "\" > \"" + (dir_ / (tag + ".log")).string() + "\" 2>&1";
        return play(cmd, tag, shot, out, log);
    }
    // Runs the command (whose output goes to <tag>.log) and reads the screenshot it took; "" or what went wrong.
    static std::string play(const std::string& cmd, const std::string& tag, const std::filesystem::path& shot, Picture& out,
                            std::string& log) {
        const int rc = std::system(cmd.c_str());
        std::ifstream logIn(dir_ / (tag + ".log"));
        log.assign(std::istreambuf_iterator<char>(logIn), {});
        if (rc != 0) return "the game (" + tag + ") exited with " + std::to_string(rc) + ":\n" + log;
        std::string err;
        if (!PngFile::read(shot.string(), out.w, out.h, out.rgba, err)) return "no screenshot (" + tag + "): " + err + "\n" + log;
        return {};
    }
    // Runs the demo at half scale and reads, besides its screenshot (the last frame drawn again for
    // it), what the window itself showed a moment later: the frames the player sees. It starts in the
    // touch demo, whose first frame is shown at once, and goes on to the road: what the window shows
    // then is only right if each frame kept back for the next one to show does reach the screen.
    static std::string runShown(Picture& shot, Picture& shown, std::string& log) {
        const auto png = dir_ / "half.png", screen = dir_ / "shown.xwd", fb = dir_ / "fb", script = dir_ / "half.script";
        std::filesystem::create_directories(fb);
        std::ofstream(script) << "0.2 scene RenderDemo\n1.0 screenshot " << png.string() << "\n2.0 quit\n";
        // The window's picture is taken from Xvfb's screen while the game runs on, a few frames after the screenshot.
        const std::string game = "LIBGL_ALWAYS_SOFTWARE=1 \"" GUNROAD_BINARY "\" --scene TouchDemo --size 1280x720 --no-vsync --render-scale 0.5 --script \"" +
                                 script.string() + "\" --data-dir \"" + (dir_ / "data").string() + "\"";
        const std::string inside = game + " & pid=$!; while [ ! -s \"" + png.string() + "\" ] && kill -0 $pid 2>/dev/null; do sleep 0.02; done; sleep 0.3; cp \"" +
                                   (fb / "Xvfb_screen0").string() + "\" \"" + screen.string() + "\"; wait $pid";
        const std::string cmd = "timeout 120 xvfb-run -a -s \"-screen 0 1280x720x24 -fbdir " + fb.string() + "\" sh -c '" + inside + "' > \"" +
                                (dir_ / "half.log").string() + "\" 2>&1";
        std::string err = play(cmd, "half", png, shot, log);
        if (!err.empty()) return err;
        err = readXvfbScreen(screen, shown);
        return err.empty() ? err : err + "\n" + log;
    }
    static void SetUpTestSuite() {
        dir_ = std::filesystem::temp_directory_path() / ("gunroad-smoke-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        if (!have("xvfb-run")) {
            problem_ = "xvfb-run is not installed (Debian package xvfb)";
            return;
        }
        problem_ = runDemo("gl", "", picture_, log_);
        // The same frame through OpenGL ES 3, the phones' path: the shaders are written for both.
        if (problem_.empty()) problem_ = runDemo("gles", "GUNROAD_GLES=1", esPicture_, esLog_);
        // And with the 3D drawn into a target of its own and copied over, as every scale but a fixed full one draws it.
        if (problem_.empty()) problem_ = runDemo("offscreen", "GUNROAD_OFFSCREEN_3D=1", offscreenPicture_, offscreenLog_);
        if (problem_.empty()) problem_ = runShown(halfPicture_, shownPicture_, halfLog_);
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void SetUp() override {
        if (!problem_.empty()) FAIL() << problem_;
        // The same scene headless, for where things should be.
        registerAllComponents(TypeRegistry::global());
        Log::setQuiet(true);
        Screen::setSize(kWidth, kHeight);
        resources_ = std::make_unique<Resources>(Resources::defaultRoots());
        EngineDef def;
        def.resources = resources_.get();
        engine_ = std::make_unique<Engine>(def);
        RenderAssets::clear();
        ASSERT_TRUE(engine_->loadSceneNow("RenderDemo"));
    }
    void TearDown() override {
        engine_.reset();
        RenderAssets::clear();
        Log::setQuiet(false);
    }
    glm::vec3 seen(const glm::vec3& world) {
        Camera* cam = Camera::main();
        EXPECT_TRUE(cam);
        const glm::vec3 s = cam->worldToScreenPoint(world);
        EXPECT_GT(s.z, 0.0f);
        EXPECT_TRUE(s.x >= 0 && s.x < kWidth && s.y >= 0 && s.y < kHeight) << "off screen";
        return picture_.at(s.x, s.y);
    }
    glm::vec4 uiRect(const std::string& name) {
        UiCanvas* c = engine_->find("Canvas")->getComponent<UiCanvas>();
        UiSystem::layout(*c);
        for (const UiNode& n : c->nodes())
            if (n.object->name() == name) return n.rect;
        ADD_FAILURE() << "no UI element " << name;
        return {};
    }
    int brightPixels(const glm::vec4& r) {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.w); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.z); ++x) {
                glm::vec3 c = picture_.at(static_cast<float>(x), static_cast<float>(y));
                if (std::min({c.x, c.y, c.z}) > 0.7f) ++n;
            }
        return n;
    }

    void checkScene();
    void checkHud();

    static inline std::filesystem::path dir_;
    static inline std::string problem_, log_;
    static inline Picture picture_, esPicture_, offscreenPicture_, halfPicture_, shownPicture_;
    static inline std::string esLog_, offscreenLog_, halfLog_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace

// One test, so ctest starts the game once: each discovered test is its own process.
TEST_F(WindowSmokeTest, DemoSceneScreenshot) {
    SCOPED_TRACE("the picture");
    EXPECT_EQ(picture_.w, kWidth);
    EXPECT_EQ(picture_.h, kHeight);
    // Not blank: many different colours, spread over the screen.
    std::vector<std::uint32_t> seenColours;
    for (int y = 0; y < kHeight; y += 9)
        for (int x = 0; x < kWidth; x += 9) {
            glm::vec3 c = picture_.at(static_cast<float>(x), static_cast<float>(y));
            seenColours.push_back((static_cast<std::uint32_t>(c.x * 31) << 10) | (static_cast<std::uint32_t>(c.y * 31) << 5) |
                                  static_cast<std::uint32_t>(c.z * 31));
        }
    std::sort(seenColours.begin(), seenColours.end());
    seenColours.erase(std::unique(seenColours.begin(), seenColours.end()), seenColours.end());
    EXPECT_GT(seenColours.size(), 40u);
    EXPECT_NE(log_.find("screenshot saved (1280x720)"), std::string::npos) << log_;
    EXPECT_EQ(log_.find("GL error"), std::string::npos) << log_;
    EXPECT_EQ(log_.find("has no glyph"), std::string::npos) << log_;
    checkScene();
    checkHud();

    SCOPED_TRACE("OpenGL ES");
    EXPECT_NE(esLog_.find("OpenGL ES 3"), std::string::npos) << esLog_;
    ASSERT_EQ(esPicture_.rgba.size(), picture_.rgba.size());
    EXPECT_LT(meanDifference(picture_, esPicture_), 2.0) << "both paths draw the same picture (smoke drifts a little)";

    SCOPED_TRACE("the 3D drawn offscreen and copied");
    EXPECT_EQ(offscreenLog_.find("GL error"), std::string::npos) << offscreenLog_;
    ASSERT_EQ(offscreenPicture_.rgba.size(), picture_.rgba.size());
    EXPECT_LT(meanDifference(picture_, offscreenPicture_), 2.0) << "the copy is the picture the window draws itself";

    SCOPED_TRACE("half scale, the frames the window shows");
    EXPECT_EQ(halfLog_.find("GL error"), std::string::npos) << halfLog_;
    ASSERT_EQ(shownPicture_.w, kWidth);
    ASSERT_EQ(shownPicture_.h, kHeight);
    ASSERT_EQ(halfPicture_.rgba.size(), shownPicture_.rgba.size());
    const double shownDiff = meanDifference(halfPicture_, shownPicture_);
    std::cout << "mean difference, a frame shown against the screenshot 0.3 s before: " << shownDiff << "\n";
    EXPECT_LT(shownDiff, 3.0) << "what the window shows is the picture the screenshot has";
    const glm::vec3 sky = shownPicture_.at(640, kHeight - 12), grass = shownPicture_.at(1200, 300);
    EXPECT_GT(sky.z, sky.x + 0.15f) << "blue sky " << describe(sky);
    EXPECT_GT(grass.y, grass.z + 0.15f) << "green grass " << describe(grass);
}

namespace {
void WindowSmokeTest::checkScene() {
    SCOPED_TRACE("the 3D scene");
    const glm::vec3 sky = picture_.at(640, kHeight - 12);
    EXPECT_GT(sky.z, 0.6f) << "blue sky at the top " << describe(sky);
    EXPECT_GT(sky.z, sky.x + 0.15f) << describe(sky);

    const glm::vec3 road = seen({-3.0f, 0.05f, 3.0f});  // beside the truck, right of it on screen
    EXPECT_LT(std::max({road.x, road.y, road.z}), 0.45f) << "dark road " << describe(road);
    EXPECT_LT(std::abs(road.x - road.z), 0.08f) << "grey " << describe(road);

    const glm::vec3 grass = seen({16.0f, 0.0f, -12.0f});
    EXPECT_GT(grass.y, grass.x + 0.15f) << "green grass " << describe(grass);
    EXPECT_GT(grass.y, grass.z + 0.15f) << describe(grass);

    const glm::vec3 crate = seen({-6.5f, 0.9f, -8.0f});  // the nearest crate, right of the road on screen
    EXPECT_GT(crate.x, 0.45f) << "red crate " << describe(crate);
    EXPECT_GT(crate.x, crate.y + 0.25f) << describe(crate);

    // The second camera (orthographic, drawn after the main one by depth) adds the fire button over the scene.
    GameObject* gui = engine_->find("GUI Camera");
    ASSERT_TRUE(gui);
    const Transform& button = gui->transform().find("btnBulletRight")->gameObject().transform();
    const glm::vec3 onButton = button.transformPoint({0.23f, 0.23f, 0.0f});  // on the red disc, clear of the crosshair
    const glm::vec3 s = gui->getComponent<Camera>()->worldToScreenPoint(onButton);
    const glm::vec3 red = picture_.at(s.x, s.y);
    EXPECT_LT(s.x, kWidth / 2.0f) << "left of the screen";
    EXPECT_GT(red.x, 0.35f) << "the button's red disc " << describe(red);
    EXPECT_GT(red.x, red.y + 0.2f) << describe(red);
    const glm::vec3 corner = gui->getComponent<Camera>()->worldToScreenPoint(button.transformPoint({0.49f, 0.49f, 0.0f}));
    const glm::vec3 through = picture_.at(corner.x, corner.y);
    EXPECT_GT(through.y, through.x) << "the picture's transparent corner shows the grass " << describe(through);

    const glm::vec3 barrel = seen({6.5f, 0.6f, -8.0f});  // world +x is screen-left
    EXPECT_GT(barrel.x, 0.5f) << "yellow barrel " << describe(barrel);
    EXPECT_GT(barrel.y, 0.4f) << describe(barrel);
    EXPECT_LT(barrel.z, 0.3f) << describe(barrel);
}

void WindowSmokeTest::checkHud() {
    SCOPED_TRACE("the HUD");
    const glm::vec4 button = uiRect("btnDemo");
    const glm::vec3 orange = picture_.at(button.x + 6, button.y + 6);
    EXPECT_GT(orange.x, 0.8f) << "orange button " << describe(orange);
    EXPECT_GT(orange.y, 0.4f) << describe(orange);
    EXPECT_LT(orange.z, 0.3f) << describe(orange);

    const glm::vec4 bar = uiRect("lifeBar");
    const glm::vec3 full = picture_.at(bar.x + (bar.z - bar.x) * 0.35f, (bar.y + bar.w) * 0.5f);
    const glm::vec3 empty = picture_.at(bar.x + (bar.z - bar.x) * 0.85f, (bar.y + bar.w) * 0.5f);
    EXPECT_GT(full.y, 0.6f) << "the filled 70 % is green " << describe(full);
    EXPECT_LT(empty.y, 0.35f) << "the rest is not " << describe(empty);

    // The text lines cover their rectangles with white glyph pixels; the dark panel around them has none.
    const glm::vec4 chinese = uiRect("txtChinese");
    EXPECT_GT(brightPixels(chinese), 400) << "the Chinese line";
    const glm::vec4 english = uiRect("txtEnglish");
    EXPECT_GT(brightPixels(english), 400) << "the English line";
    const glm::vec4 panel = uiRect("chinesePanel");
    EXPECT_EQ(brightPixels({panel.x + 2, panel.y + 2, panel.z - 2, panel.y + 12}), 0) << "the panel's lower edge holds no text";
}

}  // namespace
