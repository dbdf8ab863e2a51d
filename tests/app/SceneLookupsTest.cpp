// The shipped scenes hold what the code looks for. The real binary plays every
// scene through the ways a player goes, headless (the front-end journey of
// tests/scenarios/scene_paths.script, then a run of each further level with
// its launcher), and its log must not name one scene object, sound, texture,
// template or text key that was asked for and missing, nor a tap at a button
// that was not on screen (the script would no longer play what it says).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/RunProcess.h"
#include "support/TempDir.h"

namespace {

// The lines the game writes when something it asks for is not there.
constexpr const char* kMissing[] = {
    "] not found",                      // SCENE: a scene object by name or path; AUDIO: a sound
    "failed to load",                   // RENDER: a texture, material or mesh
    "cannot instantiate template",      // SCENE: a template made in play
    "cannot prepare template",          // SCENE: a template made ready ahead
    "has no row for key",               // LOCALIZATION: a text key
    "sound object missing",             // RUN: a sound of the truck
    "pool container missing",           // RUN: a pool of the track builder
    "Could not locate an",              // a scene-wide framework component
    "no button or touchable object named",  // a tap the script meant for a screen it is not on
};

std::vector<std::string> missingLines(const std::string& log) {
    std::vector<std::string> out;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
        for (const char* m : kMissing)
            if (line.find(m) != std::string::npos) {
                out.push_back(line);
                break;
            }
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += "  " + l + "\n";
    return s;
}

// A run of one level with its launcher: pause, the shop for the left side,
// both fire buttons, the game over, a restart, the game over again and the menu.
std::string runScript(const std::string& kind, const std::string& leftButton) {
    std::string s = "6.0 tap btnPause\n7.0 tap btnResume\n8.0 tap btnAddLeftAmmo\n8.5 tap btn100_" + kind +
                    "\n9.2 tap btnOk\n10.0 tap btnBulletRight\n11.0 tap " + leftButton + "\n12.0 tilt -0.3\n13.0 tilt 0\n";
    double t = 30.0;
    // Hits until the run ends: a power-up the truck drove through shields it up to 15 s.
    auto hits = [&] {
        for (int i = 0; i < 16; ++i, t += 2.0) s += std::to_string(t) + " key press K\n";
        t += 4.0;
    };
    hits();
    s += std::to_string(t) + " tap btnRestartGameOver\n";
    t += 8.0;
    s += std::to_string(t) + " tap " + leftButton + "\n";
    t += 2.0;
    hits();
    s += std::to_string(t) + " tap btnMainMenuGameOver\n";
    s += std::to_string(t + 3.0) + " quit\n";
    return s;
}

struct LevelRun {
    int level;
    int truck;
    const char* kind;        // the launcher's ammunition
    const char* leftButton;  // its fire button
};

class SceneLookups : public ::testing::Test {
protected:
    gr::test::TempDir dir;

    // Plays the binary headless as a phone with the development keys; returns the log file.
    std::string play(const std::string& name, const std::string& script, std::vector<std::string> extra) {
        const std::string log = (dir / (name + ".log")).string();
        std::vector<std::string> argv = {gr::test::gunroadBinary(), "--headless", "--platform", "android", "--dev-keys",
                                         "--data-dir", (dir / (name + "-data")).string(), "--log", log, "--script", script};
        argv.insert(argv.end(), extra.begin(), extra.end());
        auto r = gr::test::runProcess(argv);
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
        return log;
    }
};

TEST_F(SceneLookups, FrontEndJourneyFindsEverythingItAsksFor) {
    const std::string log = play("journey", std::string(GUNROAD_SOURCE_DIR) + "/tests/scenarios/scene_paths.script", {});
    auto missing = missingLines(log);
    EXPECT_TRUE(missing.empty()) << "asked for and missing:\n" << joined(missing);
    // The journey reached its end: the story played and handed back to the menu.
    std::ifstream in(log);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("tap btnStory"), std::string::npos);
    EXPECT_NE(all.find("tap btnMainMenuGameOver"), std::string::npos);
}

TEST_F(SceneLookups, EveryLevelsRunFindsEverythingItAsksFor) {
    const LevelRun runs[] = {
        {2, 4, "grenades", "btnGrenadeLeft"},
        {3, 7, "rockets", "btnRocketLeft"},
        {4, 9, "missiles", "btnMissileLeft"},
    };
    for (const LevelRun& r : runs) {
        const std::string name = "level" + std::to_string(r.level);
        auto script = dir.write(name + ".script", runScript(r.kind, r.leftButton));
        const std::string log = play(name, script.string(),
                                     {"--scene", "Gameplay", "--level", std::to_string(r.level), "--truck", std::to_string(r.truck)});
        auto missing = missingLines(log);
        EXPECT_TRUE(missing.empty()) << "level " << r.level << ", asked for and missing:\n" << joined(missing);
    }
}

}  // namespace
