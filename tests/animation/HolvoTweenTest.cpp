// The tween player on a real object, its descriptions read from a scene file.
#include <gtest/gtest.h>

#include "AnimationFixture.h"
#include "animation/HolvoTween.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Tintable.h"

using namespace gr;
using gr::testing::AnimationFixture;

namespace {

// A screen picture stand-in for the tests: a component with a colour.
struct Swatch : Component, Tintable {
    glm::vec4 rgba{0.2f, 0.4f, 0.6f, 1.0f};
    glm::vec4 tintColor() const override { return rgba; }
    void setTintColor(const glm::vec4& c) override { rgba = c; }
};

// Each test gets a new object named "tweened"; the log line expected by the alpha test without a
// target contains that name.
class HolvoTweenTest : public AnimationFixture {
protected:
    void SetUp() override {
        AnimationFixture::SetUp();
        TypeRegistry::global().add<Swatch>("Swatch");
        obj = object("tweened");
    }
    HolvoTween& player() { return obj->addComponent<HolvoTween>(); }
    static TweenPositionObject position(glm::vec3 v, float total, float delay, Ease e = Ease::Linear) {
        TweenPositionObject t;
        t.tweenValue = v;
        t.totalTime = total;
        t.delay = delay;
        t.ease = e;
        return t;
    }
    glm::vec3 pos() const { return obj->transform().position(); }

    GameObject* obj = nullptr;
};

void expectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

// The tween's time counts from arming plus delay, 0.25 + 1 = 1.25 s. Its start is (0, 4, 0), where
// the object was put during the delay, so half-way is (5, 2, 0); a start read at arming would
// leave y at 0.
TEST_F(HolvoTweenTest, ADelayedTweenStartsFromWhereTheObjectIsWhenItsDelayEnds) {
    HolvoTween& h = player();
    h.positions = {position(glm::vec3(10, 0, 0), 2.0f, 1.0f)};
    frame(0.25f);  // first frame: the tween is armed at 0.25 s
    obj->transform().setPosition(glm::vec3(0, 4, 0));
    frames(4, 0.25f);  // 1.25 s: the delay is just over; the start is read here
    frames(4, 0.25f);  // 2.25 s: half-way
    expectNear(pos(), glm::vec3(5, 2, 0));
    frames(4, 0.25f);  // 3.25 s: at the end, not past it
    expectNear(pos(), glm::vec3(10, 0, 0));
    EXPECT_FALSE(h.runningTweens()[0]->ended());
    // At 3.5 s the tween has run 2.25 s of its 2 s, a factor of 1.125, so x = 10 * 1.125 = 11.25
    // and y = 4 - 4 * 1.125 = -0.5. A tween ends only once past its duration, and that last write
    // is not clamped.
    frame(0.25f);
    EXPECT_TRUE(h.runningTweens()[0]->ended());
    expectNear(pos(), glm::vec3(11.25f, -0.5f, 0));  // the last write is the curve a little past its end
}

TEST_F(HolvoTweenTest, TweensMadeTogetherShareAnIdAndBothRun) {
    HolvoTween& h = player();
    h.positions = {position(glm::vec3(4, 0, 0), 1.0f, 0.0f), position(glm::vec3(0, 8, 0), 1.0f, 0.0f)};
    frame(0.25f);
    ASSERT_EQ(h.runningTweens().size(), 2u);
    // The id carries the time of arming, so tweens armed in one frame get equal ids.
    EXPECT_EQ(h.runningTweens()[0]->id(), "tween0.25");
    EXPECT_EQ(h.runningTweens()[1]->id(), "tween0.25");
    frames(2, 0.25f);  // both started at 0.5 s from (0, 0, 0); 0.75 s is 0.5 s after they were armed
    for (const auto& t : h.runningTweens()) {
        EXPECT_TRUE(t->canStart());
        EXPECT_FALSE(t->ended()) << "a shared id is not ended by its twin";
    }
    // An x of 0 also means that the second tween took (0, 0, 0) as its start, not the (1, 0, 0)
    // that the first reaches at 0.5 s; from there x would now be 0.5.
    expectNear(pos(), glm::vec3(0, 4, 0));  // the later in the list writes last
}

// Calls one frame apart give different ids, and with different ids the newer tween ends the older.
// At 5 s each, neither can have run out by 0.75 s.
TEST_F(HolvoTweenTest, ALaterTweenOfTheSameKindEndsAnEarlierOne) {
    HolvoTween& h = player();
    frame(0.25f);
    h.TweenPosition(position(glm::vec3(4, 0, 0), 5.0f, 0.0f));
    frame(0.25f);
    h.TweenPosition(position(glm::vec3(0, 4, 0), 5.0f, 0.0f));
    frame(0.25f);
    EXPECT_NE(h.runningTweens()[0]->id(), h.runningTweens()[1]->id());
    EXPECT_TRUE(h.runningTweens()[0]->ended()) << "handed over to the newer tween";
    EXPECT_FALSE(h.runningTweens()[1]->ended());
}

// totalTime is left at its default. The first frame arms the tween; the second writes the 45
// degrees and ends it.
TEST_F(HolvoTweenTest, ARotationOfNoDurationSetsTheAnglesAtOnce) {
    HolvoTween& h = player();
    TweenRotationObject r;
    r.tweenValue = glm::vec3(0, 45, 0);
    h.rotations = {r};
    frame(0.1f);
    frame(0.1f);
    EXPECT_TRUE(h.runningTweens()[0]->ended());
    EXPECT_NEAR(obj->transform().eulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(HolvoTweenTest, ALoopRearmsEveryTweenWithTheValuesOfThatTime) {
    HolvoTween& h = player();
    h.positions = {position(glm::vec3(2, 0, 0), 0.5f, 0.25f)};
    h.loopArray = true;
    frame(0.25f);
    // Started at 0.5 s and 0.5 s long, the tween is at factor 1.5 when the clock reads 1.25 s, so
    // x is 3 as it is re-armed.
    frames(4, 0.25f);  // 1.25 s: delay over at 0.5, ends once past 1.0
    EXPECT_FALSE(h.runningTweens()[0]->ended()) << "ended and re-armed in the same update";
    EXPECT_FALSE(h.runningTweens()[0]->canStart());
    EXPECT_DOUBLE_EQ(h.runningTweens()[0]->startTime(), 1.25);
    glm::vec3 overshoot = pos();
    EXPECT_GT(overshoot.x, 2.0f);
    // The delay runs again from 1.25 s, so the second start is read at 1.5 s and is 3, not the
    // original 0.
    frames(2, 0.25f);  // 1.75 s: started again, from where the first run left the object
    EXPECT_TRUE(h.runningTweens()[0]->canStart());
    EXPECT_FLOAT_EQ(static_cast<const TweenPositionObject&>(*h.runningTweens()[0]).startValue().x, overshoot.x);
}

TEST_F(HolvoTweenTest, AlphaTweensFadeTheObjectsColour) {
    Swatch& sw = obj->addComponent<Swatch>();
    HolvoTween& h = player();
    TweenAlphaObject a;
    a.tweenValue = 0.0f;
    a.totalTime = 1.0f;
    h.alphas = {a};
    frame(0.25f);  // armed at 0.25 s
    frame(0.25f);  // 0.5 s: the start (opacity 1) is read, and 0.25 s of the fade written
    EXPECT_NEAR(sw.rgba.w, 0.75f, 1e-5f);
    // Now 1.0 s, which is 0.75 s after arming: 1 - 0.75 = 0.25.
    frame(0.5f);
    EXPECT_NEAR(sw.rgba.w, 0.25f, 1e-5f);
    // setTintColor takes a whole colour, so the fade has to write red, green and blue back as it
    // found them.
    EXPECT_EQ(glm::vec3(sw.rgba), glm::vec3(0.2f, 0.4f, 0.6f)) << "colour kept";
}

TEST_F(HolvoTweenTest, AnAlphaTweenWithNothingToFadeIsLoggedOnce) {
    HolvoTween& h = player();
    h.alphas = {TweenAlphaObject()};
    // Three updates but one message: the missing target is not reported again every frame.
    frames(3, 0.1f);
    EXPECT_EQ(Log::count("HOLVOTWEEN: [tweened] has an alpha tween but nothing with a colour to fade"), 1u);
}

// An ease may be given by name or by number; 3 is read as EaseInOutQuad.
TEST_F(HolvoTweenTest, DescriptionsAreReadFromTheScene) {
    const std::string scene = R"({"objects": [{"name": "t", "components": [{"type": "HolvoTween", "fields": {
        "positions": [{"totalTime": 2, "delay": 1, "ease": "EaseOutQuad", "tweenValue": [0, 3, 0]}],
        "alphas": [{"totalTime": 0.5, "ease": 3, "tweenValue": 0.25}],
        "loopArray": true}}]}]})";
    SceneLoader::PreparedScene prepared;
    std::vector<LoadProblem> problems;
    ASSERT_TRUE(engine->loader().parseSceneText(scene, "scenes/TweenTest.json", prepared, problems))
        << (problems.empty() ? "" : problems[0].text());
    engine->loader().buildScene(prepared);
    HolvoTween* h = engine->find("t")->getComponent<HolvoTween>();
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h->positions.size(), 1u);
    EXPECT_EQ(h->positions[0].ease, Ease::EaseOutQuad);
    EXPECT_EQ(h->positions[0].tweenValue, glm::vec3(0, 3, 0));
    EXPECT_FLOAT_EQ(h->positions[0].delay, 1.0f);
    EXPECT_EQ(h->alphas[0].ease, Ease::EaseInOutQuad);
    EXPECT_FLOAT_EQ(h->alphas[0].tweenValue, 0.25f);
    EXPECT_TRUE(h->loopArray);

    const std::string misspelt = R"({"objects": [{"name": "t", "components": [{"type": "HolvoTween", "fields": {
        "positions": [{"totalTime": 2, "dealy": 1}]}}]}]})";
    problems.clear();
    // A misspelt key fails the parse, so a delay cannot silently stay at its default.
    EXPECT_FALSE(engine->loader().parseSceneText(misspelt, "scenes/TweenTest.json", prepared, problems));
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].text().find("unknown tween key 'dealy'"), std::string::npos) << problems[0].text();
}
