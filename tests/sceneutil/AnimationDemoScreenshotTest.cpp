// The animation demo in a real window under Xvfb (Mesa's software renderer):
// the sprites' quads, plain and mirrored, reach the screen facing the camera
// with their atlas, and the cross-fade picture is drawn, where the headless
// camera maths says they stand.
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
#include "platform/window/Screen.h"

using namespace gr;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
const glm::vec3 kBackground(0.33f, 0.44f, 0.58f);  // the scene camera's clear colour

bool near(const glm::vec3& a, const glm::vec3& b, float eps) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(eps))); }

}  // namespace

TEST(AnimationDemoScreenshot, SpritesAndTheCrossFadeAreDrawnWhereTheCameraSaysTheyStand) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) FAIL() << "xvfb-run is not installed (Debian package xvfb)";
    const auto dir = std::filesystem::temp_directory_path() / ("gunroad-animdemo-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto shot = dir / "demo.png";
    std::ofstream(dir / "shot.script") << "1.0 screenshot " << shot.string() << "\n1.1 quit\n";
    const std::string cmd = "LIBGL_ALWAYS_SOFTWARE=1 timeout 120 xvfb-run -a -s \"-screen 0 1280x720x24\" \"" GUNROAD_BINARY
                            "\" --scene AnimationDemo --size 1280x720 --no-vsync --script \"" + (dir / "shot.script").string() +
                            "\" --data-dir \"" + (dir / "data").string() + "\" > \"" + (dir / "run.log").string() + "\" 2>&1";
    const int rc = std::system(cmd.c_str());
    std::ifstream logIn(dir / "run.log");
    const std::string log((std::istreambuf_iterator<char>(logIn)), {});
    ASSERT_EQ(rc, 0) << log;
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    std::string err;
    ASSERT_TRUE(PngFile::read(shot.string(), w, h, rgba, err)) << err << "\n" << log;
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);
    EXPECT_EQ(log.find("ANIMATION"), std::string::npos) << log;
    std::filesystem::remove_all(dir);

    // Where things stand, from the same scene headless.
    registerAllComponents(TypeRegistry::global());
    Log::setQuiet(true);
    Screen::setSize(kWidth, kHeight);
    RenderAssets::clear();
    Resources res(Resources::defaultRoots());
    EngineDef def;
    def.resources = &res;
    Engine engine(def);
    ASSERT_TRUE(engine.loadSceneNow("AnimationDemo"));
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    auto pixel = [&](const std::string& object, const glm::vec2& offsetPixels) {
        const glm::vec3 s = cam->worldToScreenPoint(engine.find(object)->transform().position());
        const int x = static_cast<int>(s.x + offsetPixels.x), y = kHeight - 1 - static_cast<int>(s.y + offsetPixels.y);
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    };
    const float unit = static_cast<float>(kHeight) / (2.0f * cam->orthographicSize());  // screen pixels per world unit
    // A wheel's rim, up and to the side where its spoke never turns; its tyre further out.
    const glm::vec3 rim(190 / 255.0f, 190 / 255.0f, 200 / 255.0f), tyre(40 / 255.0f, 40 / 255.0f, 48 / 255.0f);
    const float r = 0.7f * unit / std::sqrt(2.0f);
    EXPECT_TRUE(near(pixel("spin", {-r, r}), rim, 0.08f)) << "the looping wheel";
    EXPECT_TRUE(near(pixel("spin_mirrored", {r, r}), rim, 0.08f)) << "the mirrored wheel: its triangles face the camera too";
    EXPECT_TRUE(near(pixel("spin", {0, 1.25f * unit}), tyre, 0.08f));
    EXPECT_TRUE(near(pixel("blurred", {-r, r}), rim, 0.08f)) << "the blurred wheel";
    // Outside every sprite the background shows.
    EXPECT_TRUE(near(pixel("spin", {-2.5f * unit, 0}), kBackground, 0.03f));
    // The cross-fade picture covers its square: no background in it.
    for (const glm::vec2 o : {glm::vec2(0, 0), glm::vec2(-2.5f, -2.5f) * unit, glm::vec2(2.5f, 2.5f) * unit})
        EXPECT_FALSE(near(pixel("crossfade", o), kBackground, 0.03f)) << o.x << ", " << o.y;
    Log::setQuiet(false);
}
