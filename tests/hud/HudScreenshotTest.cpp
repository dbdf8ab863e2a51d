// The HUD in a real window under Xvfb (Mesa's software renderer): the life
// bar, a reload indicator that slid in, the pause menu and the game-over
// panel reach the screen where the headless layout of the same HUD puts them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "hud/HudScene.h"
#include "platform/render/PngFile.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Screen.h"

using namespace gr;

namespace {

// The virtual screen and the --size argument in the command below spell out the same numbers. All
// have to agree, since layout rectangles are used directly as pixel positions in the pictures.
constexpr int kWidth = 1280, kHeight = 720;

// A decoded picture with four bytes a pixel, its top row first.
struct Shot {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    // The colour at a point of a rectangle in screen pixels (origin bottom left), by fractions of its size.
    glm::vec3 at(const glm::vec4& r, float fx = 0.5f, float fy = 0.5f) const {
        // The picture counts rows from the top and the rectangle from the bottom, so y is turned
        // over: in a rectangle from y 600 to 700 the centre is 650, which is row 720 - 1 - 650 =
        // 69. The point must lie inside the picture, as the index is not checked.
        const int x = static_cast<int>(r.x + (r.z - r.x) * fx), y = h - 1 - static_cast<int>(r.y + (r.w - r.y) * fy);
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
};

// Where the HUD lays an object out on a 1280 x 720 screen, from the headless scene.
glm::vec4 rectOf(test::HudScene& s, std::string_view name) {
    // The rectangles come from the layout pass, so it is run anew on each call; after a slide or a
    // newly opened panel older ones would no longer fit.
    UiCanvas* canvas = s.hudObject("HUD")->getComponent<UiCanvas>();
    UiSystem::layout(*canvas);
    for (const UiNode& n : canvas->nodes())
        if (n.object->name() == name) return n.rect;
    ADD_FAILURE() << name << " is not laid out";
    return {};
}

}  // namespace

TEST(HudScreenshot, TheHudThePauseMenuAndTheGameOverPanelAreDrawnWhereTheLayoutPutsThem) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) FAIL() << "xvfb-run is not installed (Debian package xvfb)";
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("gunroad-hudshot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string bin = GUNROAD_BINARY, data = (dir / "data").string();
    // With the 100 bullets of a fresh install the reload indicator stays hidden. The headless
    // scene below is given the same 15, so that both show the same HUD.
    ASSERT_EQ(std::system(("\"" + bin + "\" settings set bullets int 15 --data-dir \"" + data + "\" >/dev/null").c_str()), 0);
    std::ofstream(dir / "shot.script") << "5 screenshot " << (dir / "hud.png").string() << "\n5.2 tap btnPause\n"
                                       << "6 screenshot " << (dir / "pause.png").string() << "\n6.2 tap btnResume\n"
                                       << "7 key press K\n7.1 key press K\n9.8 screenshot " << (dir / "over.png").string()
                                       << "\n9.9 quit\n";
    // The timeout ends a hung run after 180 s with a status other than 0, and the redirected
    // output becomes the message of the assertion on that status.
    const std::string cmd = "LIBGL_ALWAYS_SOFTWARE=1 timeout 180 xvfb-run -a -s \"-screen 0 1280x720x24\" \"" + bin +
                            "\" --scene Gameplay --level 1 --truck 0 --size 1280x720 --no-vsync --dev-keys --script \"" +
                            (dir / "shot.script").string() + "\" --data-dir \"" + data + "\" > \"" + (dir / "run.log").string() + "\" 2>&1";
    const int rc = std::system(cmd.c_str());
    std::ifstream logIn(dir / "run.log");
    const std::string log((std::istreambuf_iterator<char>(logIn)), {});
    ASSERT_EQ(rc, 0) << log;
    std::map<std::string, Shot> shots;
    for (const char* name : {"hud", "pause", "over"}) {
        Shot& s = shots[name];
        std::string err;
        // The pictures are read into memory here, before the directory is removed below.
        ASSERT_TRUE(PngFile::read((dir / (std::string(name) + ".png")).string(), s.w, s.h, s.rgba, err)) << err << "\n" << log;
        ASSERT_EQ(s.w, kWidth);
        ASSERT_EQ(s.h, kHeight);
    }
    std::filesystem::remove_all(dir);

    // The same HUD headless, at the same moments.
    Screen::setSize(kWidth, kHeight);
    test::HudScene s;
    s.settings().setInt("bullets", 15);
    // The scene was already loaded when the setting was made, so it is loaded again to start a run
    // with 15 bullets.
    ASSERT_TRUE(s.reload());
    ASSERT_TRUE(s.runUntilHudShown());
    s.runFor(0.5);
    const glm::vec3 green(0.2f, 0.85f, 0.3f);
    const glm::vec3 bar = shots["hud"].at(rectOf(s, "lifeFill"));
    EXPECT_LT(glm::length(bar - green), 0.1f) << "the full life bar";
    // Sampled 6 % in from the left edge, where the background shows, and not at the centre.
    const glm::vec3 reload = shots["hud"].at(rectOf(s, "goReloadRight"), 0.06f);
    EXPECT_GT(reload.x, 0.35f) << "the reload indicator slid in";
    EXPECT_LT(reload.y, 0.2f);

    s.click("btnPause");
    // The frames let the pause menu finish its slide; measured earlier, the button's rectangle
    // would not be where the picture shows it.
    for (int i = 0; i < 20; ++i) s.frame();
    const glm::vec4 resume = rectOf(s, "btnResume");
    const glm::vec3 button = shots["pause"].at(resume, 0.06f);
    EXPECT_GT(button.x, 0.8f) << "the pause menu's resume button (beside its text)";
    // Red far above blue as well as bright, so a white pixel does not pass for the button.
    EXPECT_GT(button.x, button.z + 0.5f);
    const glm::vec4 panel = rectOf(s, "goPopupPause");
    // A strip from 10 to 30 pixels inside the panel's left edge, at the height of the button. Its
    // centre, 20 pixels in, is the point sampled.
    const glm::vec4 beside{panel.x + 10.0f, resume.y, panel.x + 30.0f, resume.w};
    EXPECT_LT(glm::length(shots["pause"].at(beside)), 0.2f) << "the dark panel around it";

    s.click("btnResume");
    // Takes the whole life in one call, where the script above needed two presses of K; the 2.1 s
    // after it pass the delay before the panel.
    s.car()->DecreasePlayerLife(1.0f);
    s.runFor(2.1);
    const glm::vec3 restart = shots["over"].at(rectOf(s, "btnRestartGameOver"), 0.06f);
    EXPECT_GT(restart.x, 0.8f) << "the game-over panel's restart button";
    EXPECT_GT(restart.x, restart.z + 0.5f);
}
