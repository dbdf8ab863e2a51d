// Screen UI without GL: layout in canvas units, hit tests, and buttons that
// call the scene's handler with their own name — by mouse click, by touch, and
// by the script's "tap NAME", all through the same path.
#include <gtest/gtest.h>

#include "../render/RenderTestScene.h"
#include "app/Script.h"
#include "platform/core/GameObject.h"
#include "platform/input/ScriptTargets.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "platform/tween/UiTween.h"
#include "platform/tween/UiTweenService.h"

using namespace gr;

namespace {

// The scene's controller: one handler for every button, as the menus have.
struct ClickCatcher : Component {
    // Static, so a test reads it without looking up the component. It therefore outlives the scene
    // and has to be emptied before each test.
    static inline std::vector<std::string> clicks;
    void btnClick(std::string name) { clicks.push_back(name); }
};

// btnPause hangs at the top right corner and carries a stretched label. btnResume sits in
// goPopupPause, a group with no UiRect of its own, so that moving, scaling or hiding the group can
// be seen on the button. btnNoTarget names a handler but no target, and none of its parents has a
// ClickCatcher.
const char* kScene = R"({"objects": [
  {"name": "scriptObject", "components": [{"type": "ClickCatcher"}]},
  {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
    {"name": "btnPause", "position": [-100, -50, 0], "components": [
        {"type": "UiRect", "fields": {"size": [200, 100], "anchor": [1, 1], "pivot": [0.5, 0.5]}},
        {"type": "UiImage"},
        {"type": "UiButton", "fields": {"target": "scriptObject", "handler": "btnClick"}}],
     "children": [{"name": "label", "components": [{"type": "UiRect", "fields": {"stretch": true}}, {"type": "UiText", "fields": {"text": "II"}}]}]},
    {"name": "goPopupPause", "position": [0, 0, 0], "children": [
        {"name": "btnResume", "components": [
            {"type": "UiRect", "fields": {"size": [300, 120]}},
            {"type": "UiImage"},
            {"type": "UiButton", "fields": {"target": "scriptObject", "handler": "btnClick"}}]}]},
    {"name": "btnNoTarget", "position": [0, -300, 0], "components": [
        {"type": "UiRect", "fields": {"size": [300, 120]}},
        {"type": "UiButton", "fields": {"handler": "btnClick"}}]}
  ]}]})";

// Tests load a scene from text and then go one of two ways: they ask node() for a laid-out element
// and check its rectangle, or they feed input and step frames until a click shows up in
// ClickCatcher::clicks.
class UiSystemTest : public test::SceneTest {
protected:
    // The scene text names both the component type and its handler as strings, so both must be
    // registered before a test calls load().
    void SetUp() override {
        SceneTest::SetUp();
        TypeRegistry::global().add<ClickCatcher>("ClickCatcher").method("btnClick", &ClickCatcher::btnClick);
        ClickCatcher::clicks.clear();
    }
    UiCanvas& canvas() { return *engine().find("Canvas")->getComponent<UiCanvas>(); }
    // Lays the canvas out again on every call, so a position, scale or active flag changed just
    // before is taken up without running a frame. Gives null when the canvas has no node of that
    // name, as for a button in a hidden group.
    const UiNode* node(const std::string& name) {
        UiSystem::layout(canvas());
        for (const UiNode& n : canvas().nodes())
            if (n.object->name() == name) return &n;
        return nullptr;
    }
    // A rect holds left, bottom, right, top in window pixels with y growing upwards. The result is
    // a copy, so it can be kept while later layouts run.
    static glm::vec2 centre(const UiNode& n) { return {(n.rect.x + n.rect.z) * 0.5f, (n.rect.y + n.rect.w) * 0.5f}; }
    // Press and release are fed in separate frames, so the UI sees the button held before it sees
    // it let go. The two flags of feedTouch are press and release; with both false the finger just
    // moves.
    void tapAt(glm::vec2 p, int finger = 1) {
        Input::get().feedTouch(finger, p, true, false);
        frame();
        Input::get().feedTouch(finger, p, false, true);
        frame();
    }
    // The same two steps as tapAt, through mouse button 0.
    void clickAt(glm::vec2 p) {
        Input::get().feedMouseButton(0, true, p);
        frame();
        Input::get().feedMouseButton(0, false, p);
        frame();
    }
};

}  // namespace

TEST_F(UiSystemTest, CanvasScalesTheReferenceResolutionToTheWindow) {
    load(R"({"objects": [{"name": "c", "components": [{"type": "UiCanvas", "fields": {"match": 0.5}}]}]})");
    UiCanvas& c = *engine().find("c")->getComponent<UiCanvas>();
    struct Case {
        float w, h, scale;
    };
    // With match 0.5 the scale is the geometric mean of the width ratio to 1920 and the height
    // ratio to 1080. 1280 x 720 has 2/3 both ways; 1920 x 540 has 1 and 0.5, which gives 0.7071
    // and not the plain average 0.75.
    const Case cases[] = {
        {1920, 1080, 1.0f},
        {1280, 720, 2.0f / 3.0f},
        {3840, 2160, 2.0f},
        {1920, 540, std::sqrt(0.5f)},   // half as tall: halfway, in log space, between 1 and 0.5
        {1024, 768, std::sqrt((1024.0f / 1920.0f) * (768.0f / 1080.0f))},
    };
    for (const Case& k : cases) EXPECT_NEAR(c.scaleFactor(k.w, k.h), k.scale, 1e-5f) << k.w << "x" << k.h;
}

TEST_F(UiSystemTest, ElementsSitAtTheirAnchorMovedByTheirLocalPosition) {
    load(kScene);
    // 1280 x 720: two thirds of a pixel per canvas unit.
    const UiNode* pause = node("btnPause");
    ASSERT_TRUE(pause);
    // Anchored at the top right corner, centre moved 100 left and 50 down, 200 x 100 units.
    const float k = 2.0f / 3.0f;
    // The button is 133.33 x 66.67 pixels. Its centre lies 66.67 left of and 33.33 below the
    // corner (1280, 720), so it spans 1146.67 to 1280 across and 653.33 to 720 upwards, flush with
    // both window edges.
    EXPECT_NEAR(pause->rect.x, 1280 - 200 * k, 1e-3f);
    EXPECT_NEAR(pause->rect.z, 1280, 1e-3f);
    EXPECT_NEAR(pause->rect.y, 720 - 100 * k, 1e-3f);
    EXPECT_NEAR(pause->rect.w, 720, 1e-3f);
    const UiNode* label = node("label");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->rect, pause->rect) << "a stretched child fills its parent";

    // The UI tween service moves local positions; a plain group carries its children along.
    GameObject* popup = engine().find("goPopupPause");
    // -700 units are -466.67 pixels, so the button's centre should land at 360 - 466.67 = -106.67.
    popup->transform().setLocalPosition({0, -700, 0});
    const UiNode* resume = node("btnResume");
    ASSERT_TRUE(resume);
    EXPECT_NEAR(centre(*resume).x, 640, 1e-3f);
    EXPECT_NEAR(centre(*resume).y, 360 - 700 * k, 1e-3f) << "700 canvas units below the centre, off screen";
    // The 300 unit button doubles to 600 units, 400 pixels. The position goes back to 0 so that
    // the scale is the one change left.
    popup->transform().setLocalScale({2, 2, 1});
    popup->transform().setLocalPosition({0, 0, 0});
    resume = node("btnResume");
    EXPECT_NEAR(resume->rect.z - resume->rect.x, 600 * k, 1e-3f) << "a scaled group scales its children";

    // Hidden groups are not laid out.
    popup->setActive(false);
    EXPECT_EQ(node("btnResume"), nullptr);
}

TEST_F(UiSystemTest, HitTestIncludesTheLeftAndBottomEdgesOnly) {
    load(kScene);
    const UiNode* r = node("btnResume");
    ASSERT_TRUE(r);
    UiButton* b = engine().find("btnResume")->getComponent<UiButton>();
    // Left and bottom belong to the button, right and top do not, so two buttons that share an
    // edge can never both claim a point on it.
    EXPECT_EQ(UiSystem::hitTest({r->rect.x, r->rect.y}), b);
    EXPECT_EQ(UiSystem::hitTest({r->rect.z, centre(*r).y}), nullptr);
    EXPECT_EQ(UiSystem::hitTest({centre(*r).x, r->rect.w}), nullptr);
    EXPECT_EQ(UiSystem::hitTest({r->rect.x - 0.01f, centre(*r).y}), nullptr);
    // A button that is not interactable gives no hit, even at its centre.
    b->setInteractable(false);
    EXPECT_EQ(UiSystem::hitTest(centre(*r)), nullptr);
}

// A popup parked below the screen keeps its buttons there: no touch reaches
// them, and the script's tap does not find them.
TEST_F(UiSystemTest, AButtonOffTheScreenIsNeitherHitNorFound) {
    load(kScene);
    UiButton* b = engine().find("btnResume")->getComponent<UiButton>();
    engine().find("goPopupPause")->transform().setLocalPosition({0, -700, 0});
    const UiNode* r = node("btnResume");
    ASSERT_TRUE(r);
    // The button is 80 pixels high, so with its centre at -106.67 even its top edge, at -66.67, is
    // below the window.
    ASSERT_LT(centre(*r).y, 0.0f);
    // The point does lie inside the button's own rectangle, so being within the rectangle is not
    // enough for a hit.
    EXPECT_EQ(UiSystem::hitTest(centre(*r)), nullptr);
    EXPECT_FALSE(ScriptTargets::find("btnResume").has_value());
    // Moving the group back is enough to make the button reachable again; nothing about it is
    // remembered from its time off screen.
    engine().find("goPopupPause")->transform().setLocalPosition({0, 0, 0});
    EXPECT_EQ(UiSystem::hitTest(centre(*node("btnResume"))), b);
    EXPECT_TRUE(ScriptTargets::find("btnResume").has_value());
}

TEST_F(UiSystemTest, APictureAboveAButtonCatchesTheTouch) {
    // Later children lie above earlier ones: goPopupbg and seeThrough both come after btnBehind
    // and stretch over the whole canvas. The first catches touches although it has no button, the
    // second has raycastTarget off and starts hidden.
    load(R"({"objects": [
      {"name": "scriptObject", "components": [{"type": "ClickCatcher"}]},
      {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
        {"name": "btnBehind", "components": [{"type": "UiRect", "fields": {"size": [300, 300]}}, {"type": "UiImage"},
            {"type": "UiButton", "fields": {"target": "scriptObject", "handler": "btnClick"}}]},
        {"name": "goPopupbg", "components": [{"type": "UiRect", "fields": {"stretch": true}}, {"type": "UiImage", "fields": {"color": [0, 0, 0, 0.5]}}]},
        {"name": "seeThrough", "active": false, "components": [{"type": "UiRect", "fields": {"stretch": true}},
            {"type": "UiImage", "fields": {"raycastTarget": false}}]}]}]})");
    // The middle of the 1280 x 720 window, where btnBehind has its centre.
    tapAt({640, 360});
    EXPECT_TRUE(ClickCatcher::clicks.empty()) << "the dimmer behind a popup shields the buttons under it";
    // One cover is swapped for the other, so the second tap still goes through a picture above the
    // button, and raycastTarget is what makes the difference.
    engine().find("goPopupbg")->setActive(false);
    engine().find("Canvas")->transform().find("seeThrough")->gameObject().setActive(true);
    tapAt({640, 360});
    EXPECT_EQ(ClickCatcher::clicks, std::vector<std::string>{"btnBehind"}) << "a picture that catches nothing lets the touch through";
}

TEST_F(UiSystemTest, ClickTouchAndScriptTapCallTheHandlerWithTheButtonsName) {
    load(kScene);
    frame();
    const glm::vec2 pause = centre(*node("btnPause"));
    const glm::vec2 resume = centre(*node("btnResume"));

    clickAt(pause);
    EXPECT_EQ(ClickCatcher::clicks, std::vector<std::string>{"btnPause"}) << "mouse click";

    // A finger number other than tapAt's default, to show that a click is not tied to one finger.
    tapAt(resume, 3);
    EXPECT_EQ(ClickCatcher::clicks.back(), "btnResume") << "touch";

    // The script's tap finds the button by name on screen and touches it there.
    Script script;
    std::string err;
    // Both commands are due at time 0. The first names a button, the second a group without one,
    // which has to end up in the log as missed.
    ASSERT_TRUE(parseScript("0 tap btnPause\n0 tap goPopupPause\n", "t.script", script, err)) << err;
    ScriptRunner runner(std::move(script), {});
    // The earlier clicks stay in the list, so the count taken here shows that the two commands add
    // exactly one.
    const std::size_t before = ClickCatcher::clicks.size();
    Log::clearRecent();
    // The runner is updated before each frame, so that frame can handle what it feeds. Three
    // rounds leave room for a press and a release in frames of their own.
    for (int i = 0; i < 3; ++i) {
        runner.update(engine(), engine().time().unscaledTime);
        frame();
    }
    ASSERT_EQ(ClickCatcher::clicks.size(), before + 1);
    EXPECT_EQ(ClickCatcher::clicks.back(), "btnPause") << "script tap";
    EXPECT_TRUE(Log::contains("missed: tap goPopupPause: no button or touchable object of that name on screen"))
        << "a group is not a button";

    // The hidden popup's button cannot be found.
    engine().find("goPopupPause")->setActive(false);
    EXPECT_FALSE(ScriptTargets::find("btnResume").has_value());
    EXPECT_TRUE(ScriptTargets::find("btnPause").has_value());
}

TEST_F(UiSystemTest, OnlyAPressAndReleaseOnTheSameButtonClicks) {
    load(kScene);
    frame();
    const glm::vec2 pause = centre(*node("btnPause"));
    const glm::vec2 resume = centre(*node("btnResume"));
    // Near the bottom left corner. btnNoTarget, the lowest button, starts at x = 540 and y = 120,
    // so this point touches nothing.
    const glm::vec2 empty{40, 40};
    struct Case {
        glm::vec2 down, up;
        bool clicks;
    };
    const Case cases[] = {
        {pause, pause, true},
        {empty, pause, false},   // a finger that slides onto a button does not press it
        {pause, empty, false},   // sliding off cancels
        {pause, resume, false},  // nor does it press another
    };
    for (const Case& c : cases) {
        ClickCatcher::clicks.clear();
        // Each case runs press, move and release with a frame after each, so the finger has
        // already arrived at its new place when it is lifted.
        Input::get().feedTouch(7, c.down, true, false);
        frame();
        // This is btnPause in all cases, also when the press starts elsewhere; then it must not
        // show pressed.
        UiButton* held = engine().find("btnPause")->getComponent<UiButton>();
        EXPECT_EQ(held->pressed(), c.down == pause) << "a held button shows pressed";
        Input::get().feedTouch(7, c.up, false, false);
        frame();
        Input::get().feedTouch(7, c.up, false, true);
        frame();
        EXPECT_EQ(!ClickCatcher::clicks.empty(), c.clicks);
        // Checked after cancelled presses too: a button left by the finger must not stay stuck in
        // its pressed look.
        EXPECT_FALSE(held->pressed());
    }
}

TEST_F(UiSystemTest, ButtonsWithoutATargetCallUpThroughTheirParents) {
    // The handler is two levels above the button: btnPlay's parent is Canvas, which has no
    // btnClick, and Canvas's parent is menu, which does. The call therefore has to go on past a
    // parent that cannot answer.
    load(R"({"objects": [
      {"name": "menu", "components": [{"type": "ClickCatcher"}], "children": [
        {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
          {"name": "btnPlay", "components": [{"type": "UiRect", "fields": {"size": [400, 200]}},
              {"type": "UiButton", "fields": {"handler": "btnClick"}}]}]}]}]})");
    frame();
    tapAt({640, 360});
    EXPECT_EQ(ClickCatcher::clicks, std::vector<std::string>{"btnPlay"});
}

TEST_F(UiSystemTest, AMisspeltHandlerIsReportedAtTheStart) {
    // btnGo's handler lacks a letter of btnClick, and btnNone names no handler at all. btnNone is
    // moved 300 units up so that the two do not share a centre and the tap below is meant for
    // btnGo.
    load(R"({"objects": [
      {"name": "scriptObject", "components": [{"type": "ClickCatcher"}]},
      {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
        {"name": "btnGo", "components": [{"type": "UiRect"}, {"type": "UiButton", "fields": {"target": "scriptObject", "handler": "btnClik"}}]},
        {"name": "btnNone", "position": [0, 300, 0], "components": [{"type": "UiRect"}, {"type": "UiButton"}]}]}]})");
    // The first frame after loading is where both mistakes are reported, before anything is
    // pressed.
    frame();
    EXPECT_TRUE(Log::contains("UI: [Canvas/btnGo] handler 'btnClik' is not a method of 'scriptObject' that takes a name"));
    EXPECT_TRUE(Log::contains("UI: [Canvas/btnNone] button has no handler"));
    // Without this the last check would be met by the message from the first frame and would say
    // nothing about the press.
    Log::clearRecent();
    tapAt({640, 360});
    EXPECT_TRUE(ClickCatcher::clicks.empty());
    EXPECT_TRUE(Log::contains("btnClik")) << "the press itself reports that nobody answered";
}

TEST_F(UiSystemTest, AButtonDestroyedWhileHeldIsForgotten) {
    load(kScene);
    frame();
    const glm::vec2 pause = centre(*node("btnPause"));
    Input::get().feedTouch(1, pause, true, false);
    frame();
    // The button goes away between press and release, with a frame in between for the engine to
    // work on it. The release comes at the very same point, so a button still remembered as held
    // would be clicked, or touched after its end.
    engine().destroy(engine().find("btnPause"));
    frame();
    Input::get().feedTouch(1, pause, false, true);
    frame();
    EXPECT_TRUE(ClickCatcher::clicks.empty());
}

TEST_F(UiSystemTest, TheUiTweenServiceSlidesPopupsAndFadesTexts) {
    UiTweenService uiTweens;
    load(kScene);
    // The tweens below advance with the engine's frames, so the service has to be added before
    // those frames run.
    engine().addService(&uiTweens);
    frame();
    GameObject* popup = engine().find("goPopupPause");
    // Both tweens take 0.2 s and start together; the 20 frames below have to outlast them before
    // the end values are read.
    UiTween::moveLocal(*popup, {0, -700, 0}, 0.2f);
    GameObject* label = engine().find("Canvas/btnPause/label");
    ASSERT_TRUE(label);
    UiTween::alpha(*label, 0.0f, 0.2f);
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_NEAR(centre(*node("btnResume")).y, 360 - 700 * (2.0f / 3.0f), 0.01f) << "the popup's button went with it, off screen";
    EXPECT_NEAR(label->getComponent<UiText>()->color().w, 0.0f, 1e-4f) << "faded through its Tintable";
    // The service is a local of this test while the engine belongs to the fixture and lives on, so
    // it is taken out before it goes out of scope.
    engine().removeService(&uiTweens);
}
