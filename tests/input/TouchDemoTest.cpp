// The touch demo scene: in-process, its listener lights a held button; end to
// end, the real binary run headless by a script taps, presses and releases
// its touchable objects by name, and the report shows the fingers down.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/Registration.h"
#include "input/DragObserver.h"
#include "input/ObserverCollider.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformInfo.h"
#include "platform/core/Resources.h"
#include "platform/core/Tintable.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptTargets.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/window/Backend.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

using namespace gr;
using nlohmann::json;

namespace {

// Used by the in-process test for its Resources and handed to the game process as GUNROAD_ASSETS,
// so both read the same assets.
const std::string kAssets = std::string(GUNROAD_SOURCE_DIR) + "/assets";

// Picks the demo's own lines and the script errors out of a report's log, in log order. Comparing
// rfind at position 0 with 0 tests for a prefix. Other log lines are dropped, so the tests can
// compare the whole list exactly.
std::vector<std::string> touchLines(const json& report) {
    std::vector<std::string> out;
    for (const json& l : report["log"]) {
        const std::string s = l.get<std::string>();
        if (s.rfind("TOUCHDEMO: ", 0) == 0 || s.rfind("ERROR SCRIPT", 0) == 0) out.push_back(s);
    }
    return out;
}

}  // namespace

TEST(TouchDemoTest, TheSceneLoadsAndItsListenerLightsAButtonWhileItIsHeld) {
    registerAllComponents(TypeRegistry::global());
    Log::setQuiet(true);
    Log::clearRecent();
    Input::get().reset();
    Resources resources({kAssets});
    // Declared before the engine, which is given a pointer to it, so that it is destroyed after
    // the engine even when an ASSERT leaves early.
    PhysicsWorld world;
    EngineDef def;
    def.resources = &resources;
    auto engine = std::make_unique<Engine>(def);
    engine->setPhysics(&world);
    std::unique_ptr<Backend> backend = makeHeadlessBackend();
    std::string error;
    ASSERT_TRUE(backend->open(BackendDef{}, error));
    backend->attach(*engine);
    ASSERT_TRUE(engine->loadSceneNow("TouchDemo"));
    engine->runFrame(1.0 / 60);

    DragObserver* d = DragObserver::Instance();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ObserverClients().size(), 4u) << "the three buttons and the crate registered";
    GameObject* centre = engine->find("btnCentre");
    ASSERT_NE(centre, nullptr);
    Tintable* tint = centre->getComponent<Tintable>();
    ASSERT_NE(tint, nullptr);
    // The colour is read before the touch, so the check after the release holds whatever colour
    // the scene gives the button.
    const glm::vec4 rest = tint->tintColor();

    std::optional<glm::vec2> at = ScriptTargets::find("btnCentre");
    ASSERT_TRUE(at);
    // The touch goes to the point the script runner would use, so the test does not depend on
    // where the scene puts the button. The two flags are down and up: true, false presses, and
    // false, true lifts.
    Input::get().feedTouch(1, *at, true, false);
    engine->runFrame(1.0 / 60);
    EXPECT_EQ(tint->tintColor(), glm::vec4(1, 0.8f, 0.15f, 1)) << "lit while held";
    Input::get().feedTouch(1, *at, false, true);
    engine->runFrame(1.0 / 60);
    EXPECT_EQ(tint->tintColor(), rest) << "back to its own colour when released";
    EXPECT_TRUE(Log::contains("TOUCHDEMO: btnCentre TouchDown (slot 0)"));
    EXPECT_TRUE(Log::contains("TOUCHDEMO: btnCentre TouchUp (slot 0)"));

    // The backend lets go of the engine while it still exists. Input and the log's quiet flag are
    // shared by the whole process, so both are put back for the tests that follow.
    backend->detach(*engine);
    engine.reset();
    Input::get().reset();
    Log::setQuiet(false);
}

// Runs the game as a separate process. The script, the data directory and the reports all live in
// one temporary directory that lasts as long as the test, so reports can be read after the process
// has ended.
class TouchDemoRunTest : public ::testing::Test {
protected:
    // Writes the script, runs the binary on the demo scene and returns its result. The report for
    // the whole run goes to end.json, and a script may write others along the way.
    test::ProcessResult game(std::vector<std::string> extra, const std::string& scriptText) {
        auto script = dir.write("touch.script", scriptText);
        std::vector<std::string> args = {test::gunroadBinary(), "--headless",  "--data-dir",  (dir / "data").string(),
                                          "--scene",            "TouchDemo",   "--script",    script.string(),
                                          "--report",           (dir / "end.json").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return test::runProcess(args, {"GUNROAD_ASSETS=" + kAssets});
    }
    // A report that was not written fails the test here, since parsing an unreadable stream
    // throws.
    json read(const std::string& name) {
        std::ifstream in(dir / name);
        return json::parse(in);
    }
    test::TempDir dir;
};

TEST_F(TouchDemoRunTest, AScriptTapsPressesAndReleasesTouchableObjectsByName) {
    const std::string mid = (dir / "mid.json").string();
    // The report at 0.3 s falls between the press at 0.2 s and the release at 0.4 s, so mid.json
    // must show btnCentre held. Each finger lifts before the next comes down.
    auto r = game({}, "0.1 tap btnLeft\n"
                      "0.2 press btnCentre\n"
                      "0.3 report " + mid + "\n"
                      "0.4 release btnCentre\n"
                      "0.5 touch down 7 640 700\n"   // the empty top of the screen
                      "0.6 touch up 7 640 700\n"
                      "0.7 tap crate\n"              // found by the physics ray
                      "0.8 mouse down 1100 180\n"    // the mouse over btnRight
                      "0.9 mouse up 1100 180\n"
                      "0.95 tap btnNowhere\n"
                      "1 quit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The finger has an id of the script's own, 1000000. It sits in slot 0 because the tap on
    // btnLeft has already given that slot back.
    EXPECT_EQ(read("mid.json")["touches"], json::parse(R"([
        {"TouchId": 0, "FingerId": 1000000, "CurrentState": "FingerDown", "TouchCollider": "btnCentre"}])"));
    json end = read("end.json");
    EXPECT_EQ(end["touches"], json::array());
    const std::vector<std::string> expected = {
        "TOUCHDEMO: btnLeft TouchDown (slot 0)",
        "TOUCHDEMO: btnLeft TouchUp (slot 0)",
        "TOUCHDEMO: btnCentre TouchDown (slot 0)",
        "TOUCHDEMO: btnCentre TouchUp (slot 0)",
        "TOUCHDEMO: no collider TouchDown (slot 0)",
        "TOUCHDEMO: no collider TouchUp (slot 0)",
        "TOUCHDEMO: crate TouchDown (slot 0)",
        "TOUCHDEMO: crate TouchUp (slot 0)",
        "TOUCHDEMO: btnRight TouchDown (slot 7)",
        "TOUCHDEMO: btnRight TouchUp (slot 7)",
        "ERROR SCRIPT: " + (dir / "touch.script").string() + ":10: missed: tap btnNowhere: no button or touchable object of that name on screen",
    };
    EXPECT_EQ(touchLines(end), expected);
}

TEST_F(TouchDemoRunTest, APhoneBuildNeverTakesTheMouseForATouch) {
    // The same mouse click reaches btnRight in slot 7 in the test above and must leave no line
    // here. The tap that follows proves the button still answers to a finger, in slot 0.
    auto r = game({"--platform", "android"}, "0.1 mouse down 1100 180\n0.2 mouse up 1100 180\n0.3 tap btnRight\n0.5 quit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(touchLines(read("end.json")),
              (std::vector<std::string>{"TOUCHDEMO: btnRight TouchDown (slot 0)", "TOUCHDEMO: btnRight TouchUp (slot 0)"}));
}
