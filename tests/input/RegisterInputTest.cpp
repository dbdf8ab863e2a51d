// What the input registration adds beyond the components: the report's
// "touches" section and the script's tap/press/release targets, driven through
// the real script runner.
#include "TouchFixture.h"

#include <nlohmann/json.hpp>

#include "app/Report.h"
#include "app/Script.h"
#include "platform/input/ScriptTargets.h"

using namespace gr;
using test::TouchTest;
using nlohmann::json;

namespace {

// The runner is a member, so a test can play part of a script, check, change the scene and then
// play on from the same place with runFrames.
class RegisterInputTest : public TouchTest {
protected:
    // Starts a script (times count from the engine's start) and runs it for n frames.
    void runScript(const std::string& text, int n) {
        Script script;
        std::string error;
        // A failed ASSERT returns from this helper only: the test body goes on with no new runner.
        // The name given here is the one that script errors carry, as in "SCRIPT: test.script:4:
        // ...".
        ASSERT_TRUE(parseScript(text, "test.script", script, error)) << error;
        runner = std::make_unique<ScriptRunner>(std::move(script), ScriptRunner::Hooks{});
        runFrames(n);
    }
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) {
            // The script is updated before the frame runs, so the input it feeds is waiting when
            // that frame handles touches. In the other order each command would show one frame
            // late.
            runner->update(engine(), engine().time().unscaledTime);
            frame();
        }
    }
    std::unique_ptr<ScriptRunner> runner;
};

}  // namespace

TEST_F(RegisterInputTest, TheReportListsTheRunningSlots) {
    EXPECT_EQ(buildReport(engine())["touches"], json::array()) << "no dispatcher: no touches";
    makeObserver();
    button("btnFire", {640, 360, 0}, {100, 100});
    frame();
    // Finger 4 lands inside btnFire (x 590 to 690, y 310 to 410) and takes slot 0. Finger 9 lands
    // on empty screen, takes slot 1 and then moves, so it has no collider. Finger 5 has lifted
    // again, so its slot is not listed.
    down(4, {640, 360});
    down(9, {100, 100});
    move(9, {120, 100});
    down(5, {300, 300});
    up(5, {300, 300});
    json touches = buildReport(engine())["touches"];
    EXPECT_EQ(touches, json::parse(R"([
        {"TouchId": 0, "FingerId": 4, "CurrentState": "FingerDown", "TouchCollider": "btnFire"},
        {"TouchId": 1, "FingerId": 9, "CurrentState": "FingerMove", "TouchCollider": null}
    ])"));
}

TEST_F(RegisterInputTest, ScriptTargetsAreTheBoxCentresSeenByTheDispatchersCamera) {
    makeObserver();
    ObserverCollider& btn = button("btnLeft", {200, 100, 0}, {100, 100});
    // The target is the box centre and not the object's position: 200 + 10 = 210 across and 100 +
    // 20 = 120 up.
    btn.ColliderPos = {10, 20, 0};
    button("offScreen", {-500, 100, 0}, {100, 100});
    // This box lies within the 1280 x 720 view, so being inactive is the one thing that can rule
    // it out.
    button("hidden", {900, 100, 0}, {100, 100}).gameObject().setActive(false);
    frame();
    std::optional<glm::vec2> p = ScriptTargets::find("btnLeft");
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 210.0f, 1e-3f);
    EXPECT_NEAR(p->y, 120.0f, 1e-3f);
    EXPECT_FALSE(ScriptTargets::find("offScreen")) << "outside the camera's view";
    EXPECT_FALSE(ScriptTargets::find("hidden")) << "inactive";
    EXPECT_FALSE(ScriptTargets::find("nothing"));
}

TEST_F(RegisterInputTest, TapPressAndReleaseReachTouchableObjects) {
    makeObserver();
    ObserverCollider& fire = button("btnFire", {640, 360, 0}, {100, 100});
    button("btnJump", {200, 200, 0}, {100, 100});
    frame();
    // 18 frames of 1/60 s end at 0.3 s, after the tap and the press but before both releases at
    // 0.5 s.
    runScript("0 tap btnJump\n0.1 press btnFire\n0.5 release btnFire\n0.5 release btnJump\n", 18);  // to 0.3 s
    EXPECT_EQ(rec.names(), (std::vector<std::string>{"btnJump:TouchDown", "btnJump:TouchUp", "btnFire:TouchDown"}));
    EXPECT_EQ(observer->FindObserverTouch(&fire), 0) << "held until its release";
    // The pressed button is hidden before its release: the finger still lifts.
    fire.gameObject().setActive(false);
    rec.clear();
    // 14 more frames make 32, about 0.53 s, so both releases come due. The one for btnJump finds
    // nothing held, because a tap lifts its own finger.
    runFrames(14);
    EXPECT_EQ(rec.names(), std::vector<std::string>{"btnFire:TouchUp"});
    EXPECT_EQ(observer->GetFirstTouch(), -1);
    EXPECT_TRUE(Log::contains("SCRIPT: test.script:4: missed: release btnJump: it was not pressed"));
}

TEST_F(RegisterInputTest, ATapReachesAnObjectFoundByThePhysicsRayOfAPerspectiveCamera) {
    GameObject* camObj = engine().createObject("PerspectiveCam");
    camObj->transform().setPosition({0, 2, -20});
    camObj->transform().setEulerAngles({5, 0, 0});  // looking along +z, slightly down
    // With cam already set, makeObserver uses this camera and does not create the orthographic
    // one.
    cam = &camObj->addComponent<Camera>();
    makeObserver({.usePhysics = true});
    solid("crate", {3, 0, 10}, {2, 2, 2});
    // The camera stands at z = -20 and looks along +z, so the crate at z = 10 is ahead and this
    // box at z = -40 is behind.
    solid("behind", {0, 0, -40}, {2, 2, 2});
    frame();
    EXPECT_FALSE(ScriptTargets::find("behind")) << "behind the camera";
    runScript("0 tap crate\n", 3);
    EXPECT_EQ(rec.names(), (std::vector<std::string>{"crate:TouchDown", "crate:TouchUp"}));
    // The slot still tells how its object was found after the finger has lifted.
    EXPECT_TRUE(slot(0).IsPhysics);
}
