// Scripts of timed inputs: "wait-for" holds a script until a button can be
// tapped (on screen, uncovered, settled) or a scene is loaded, and moves every
// later line by the time it waited; one that runs out stops the script and
// asks the game to quit; what cannot be done when its time comes is logged
// as missed.
#include <gtest/gtest.h>

#include "../platform/render/RenderTestScene.h"
#include "app/Script.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/tween/UiTween.h"
#include "platform/tween/UiTweenService.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

using namespace gr;

namespace {

struct TapRecorder : Component {
    static inline std::vector<std::pair<std::string, double>> clicks;  // button, unscaled time
    void btnClick(std::string name) { clicks.emplace_back(name, gameObject().engine().time().unscaledTime); }
};

// A button on screen, and a popup parked below the screen with a button of its own.
const char* kScene = R"({"objects": [
  {"name": "scriptObject", "components": [{"type": "TapRecorder"}]},
  {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
    {"name": "btnPlay", "position": [0, 250, 0], "components": [
        {"type": "UiRect", "fields": {"size": [200, 100]}},
        {"type": "UiImage"},
        {"type": "UiButton", "fields": {"target": "scriptObject", "handler": "btnClick"}}]},
    {"name": "goPopup", "position": [0, -1200, 0], "children": [
        {"name": "btnOk", "components": [
            {"type": "UiRect", "fields": {"size": [300, 120]}},
            {"type": "UiImage"},
            {"type": "UiButton", "fields": {"target": "scriptObject", "handler": "btnClick"}}]}]}
  ]}]})";

class ScriptTest : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        TypeRegistry::global().add<TapRecorder>("TapRecorder").method("btnClick", &TapRecorder::btnClick);
        TapRecorder::clicks.clear();
        load(kScene);
        engine().addService(&uiTweens);
    }
    void TearDown() override {
        engine().removeService(&uiTweens);
        SceneTest::TearDown();
    }
    std::unique_ptr<ScriptRunner> runner(const std::string& text) {
        Script script;
        std::string error;
        EXPECT_TRUE(parseScript(text, "t.script", script, error)) << error;
        return std::make_unique<ScriptRunner>(std::move(script), ScriptRunner::Hooks{});
    }
    // Steps the game with the runner in front of each frame, as the game's loop does.
    void play(ScriptRunner& r, double seconds, const std::function<void(double now)>& each = {}) {
        const double until = engine().time().unscaledTime + seconds - 1e-9;
        while (engine().time().unscaledTime < until && !engine().quitRequested()) {
            const double now = engine().time().unscaledTime;
            if (each) each(now);
            r.update(engine(), now);
            frame();
        }
    }
    UiTweenService uiTweens;
};

}  // namespace

TEST_F(ScriptTest, AWaitForAButtonHoldsTheScriptUntilItCanBeTappedAndMovesTheLinesAfterIt) {
    // The popup slides in from 1 s to 1.3 s; the script would tap its button at once.
    auto r = runner("0 wait-for button btnOk 5\n0 tap btnOk\n0.5 tap btnPlay\n");
    bool slid = false;
    play(*r, 2.5, [&](double now) {
        if (!slid && now >= 1.0) {
            UiTween::moveLocal(*engine().find("goPopup"), {0, 0, 0}, 0.3f);
            slid = true;
        }
    });
    ASSERT_EQ(TapRecorder::clicks.size(), 2u);
    EXPECT_EQ(TapRecorder::clicks[0].first, "btnOk") << "tapped once it had settled, not while it slid";
    EXPECT_GE(TapRecorder::clicks[0].second, 1.3);
    EXPECT_LT(TapRecorder::clicks[0].second, 1.4);
    EXPECT_EQ(TapRecorder::clicks[1].first, "btnPlay");
    EXPECT_NEAR(TapRecorder::clicks[1].second - TapRecorder::clicks[0].second, 0.5, 0.05) << "the next line keeps its distance";
    EXPECT_NEAR(r->delay(), 1.32, 0.05);
    EXPECT_FALSE(r->failed());
    EXPECT_TRUE(Log::contains("SCRIPT: t.script:1: wait-for button btnOk: there after 1.3"));
}

TEST_F(ScriptTest, AWaitThatRunsOutStopsTheScriptAndTheGameWithOneClearLine) {
    auto r = runner("0.5 wait-for button btnOk 1\n0.6 tap btnPlay\n");
    play(*r, 3.0);
    EXPECT_TRUE(r->failed());
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_NEAR(engine().time().unscaledTime, 1.5, 0.05) << "it gave up after its timeout";
    EXPECT_TRUE(TapRecorder::clicks.empty()) << "nothing after the wait ran";
    EXPECT_TRUE(Log::contains("SCRIPT: t.script:1: wait-for button btnOk: failed: not on screen after 1.0"));
    EXPECT_TRUE(Log::contains("s; the script stops here"));
}

TEST_F(ScriptTest, ACoveredOrParkedButtonIsNotThereAndATapOnItIsMissed) {
    // btnOk lies below the screen; btnPlay is covered by a panel that catches touches.
    GameObject* cover = engine().createObject("cover", engine().find("Canvas"));
    cover->transform().setLocalPosition({0, 250, 0});
    cover->addComponent<UiRect>().setSize({400, 200});
    cover->addComponent<UiImage>();
    auto r = runner("0 tap btnOk\n0 tap btnPlay\n0.2 wait-for button btnPlay 0.3\n");
    play(*r, 1.0);
    EXPECT_TRUE(TapRecorder::clicks.empty());
    EXPECT_TRUE(Log::contains("SCRIPT: t.script:1: missed: tap btnOk: no button or touchable object of that name on screen"));
    EXPECT_TRUE(Log::contains("SCRIPT: t.script:2: missed: tap btnPlay: no button or touchable object of that name on screen"));
    EXPECT_TRUE(r->failed());
}

TEST_F(ScriptTest, AWaitForASceneEndsWhenItIsTheOneLoaded) {
    assets_.write("scenes/Other.json", R"({"objects": [{"name": "marker"}]})");
    resources_->rescan();
    auto r = runner("0.2 scene other\n0.2 wait-for scene OTHER 2\n0.2 quit\n");
    play(*r, 1.0);
    EXPECT_EQ(toLower(engine().sceneName()), "other");
    EXPECT_FALSE(r->failed());
    EXPECT_TRUE(engine().quitRequested()) << "the line after the wait ran once the scene was there";
    EXPECT_TRUE(Log::contains("SCRIPT: t.script:2: wait-for scene OTHER: there after 0."));
}

TEST(ScriptParseTest, WaitForLinesAreCheckedBeforeTheGameStarts) {
    struct Case {
        const char* line;
        const char* error;  // nullptr: accepted
    };
    const Case cases[] = {
        {"1 wait-for button btnGo 5", nullptr},
        {"1 wait-for scene Gameplay 0.5", nullptr},
        {"1 wait-for button btnGo", "wait-for takes button|scene NAME SECONDS"},
        {"1 wait-for door btnGo 5", "wait-for takes button|scene NAME SECONDS"},
        {"1 wait-for button btnGo soon", "wait-for SECONDS must be a number above 0 and at most 3600"},
        {"1 wait-for button btnGo 0", "wait-for SECONDS must be a number above 0 and at most 3600"},
        {"1 wait-for button btnGo 7200", "wait-for SECONDS must be a number above 0 and at most 3600"},
    };
    for (const Case& c : cases) {
        Script s;
        std::string error;
        const bool ok = parseScript(c.line, "w.script", s, error);
        EXPECT_EQ(ok, c.error == nullptr) << c.line << ": " << error;
        if (c.error) {
            EXPECT_NE(error.find(std::string("w.script:1: ") + c.error), std::string::npos) << error;
        }
    }
}
