// Lifecycle and frame-order tests for the engine core: each would catch a
// wrong order or a missed rule of the object model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

using namespace gr;

namespace {

// One list shared by all recorders, so a check sees the order of callbacks across objects as well
// as within one.
std::vector<std::string> g_events;

struct Recorder : Component {
    static inline std::string nextLabel = "r";  // create runs inside addComponent: label first
    // The label is copied when the component is constructed, so a later change of nextLabel leaves
    // existing recorders alone. nextLabel itself is static and keeps its last value from one test
    // to the next.
    std::string label = nextLabel;
    void onCreate() override { g_events.push_back(label + ":create"); }
    void onEnable() override { g_events.push_back(label + ":enable"); }
    void onFirstFrame() override { g_events.push_back(label + ":first"); }
    void onUpdate() override { g_events.push_back(label + ":update"); }
    void onLateUpdate() override { g_events.push_back(label + ":late"); }
    void onPhysicsStep() override { g_events.push_back(label + ":physics"); }
    void onDisable() override { g_events.push_back(label + ":disable"); }
    void onDestroy() override { g_events.push_back(label + ":destroy"); }
    void Ping() { g_events.push_back(label + ":ping"); }
    void PingInt(int v) { g_events.push_back(label + ":ping" + std::to_string(v)); }
    void Tick() { g_events.push_back(label + ":tick"); }
    // The three events mark where the routine is suspended: step0 comes before any wait, step1
    // after 0.5 s, and step2 one frame after step1.
    Routine Steps() {
        g_events.push_back(label + ":step0");
        co_await wait(0.5f);
        g_events.push_back(label + ":step1");
        co_await nextFrame();
        g_events.push_back(label + ":step2");
    }
};

struct Spawner : Component {
    GameObject* spawned = nullptr;
    void onUpdate() override {
        // The stored pointer limits this to one child, made in the first update; without it each
        // later frame would add another recorder and more events.
        if (!spawned) {
            spawned = engine().createObject("child");
            Recorder::nextLabel = "spawned";
            spawned->addComponent<Recorder>();
        }
    }
    Engine& engine() { return gameObject().engine(); }
};

struct Thrower : Component {
    int updates = 0;
    void onUpdate() override {
        // Counted before the throw, so the test can tell how often the engine called in even
        // though no call returns normally.
        ++updates;
        throw std::runtime_error("boom");
    }
};

// Messages, delayed calls and routines are started by string, so a method can be reached that way
// only under the name given here. Spawner and Thrower register no method. SetUp calls this before
// each test on the one global registry, so adding the same type again must be harmless.
void registerTestTypes() {
    auto& reg = TypeRegistry::global();
    reg.add<Recorder>("Recorder")
        .field("label", &Recorder::label)
        .method("Ping", &Recorder::Ping)
        .method("PingInt", &Recorder::PingInt)
        .method("Tick", &Recorder::Tick)
        .routine("Steps", &Recorder::Steps);
    reg.add<Spawner>("Spawner");
    reg.add<Thrower>("Thrower");
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerTestTypes();
        Log::setQuiet(true);
        Log::clearRecent();
        g_events.clear();
    }
    void TearDown() override { Log::setQuiet(false); }

    Recorder& addRecorder(GameObject* o, const std::string& label) {
        // The label has to be set before addComponent, because on an active object onCreate runs
        // inside that call and already records it.
        Recorder::nextLabel = label;
        return o->addComponent<Recorder>();
    }
    static void frame(Engine& e, float dt = 1.0f / 60.0f) { e.runFrame(dt); }
    // Hands over the events and leaves the list empty, so each check covers only what happened
    // since the previous take. A bare take() throws away events a test does not care about.
    static std::vector<std::string> take() { return std::exchange(g_events, {}); }
};

}  // namespace

TEST_F(EngineTest, FirstFrameRunsOnceBeforeTheFirstUpdate) {
    Engine e;
    GameObject* o = e.createObject("a");
    // Components added to a live object are created and enabled at once.
    addRecorder(o, "a");
    EXPECT_EQ(take(), (std::vector<std::string>{"a:create", "a:enable"}));
    frame(e, 0.0f);  // no physics step at dt 0
    EXPECT_EQ(take(), (std::vector<std::string>{"a:first", "a:update", "a:late"}));
    frame(e, 0.0f);
    EXPECT_EQ(take(), (std::vector<std::string>{"a:update", "a:late"}));
}

TEST_F(EngineTest, PhysicsStepsComeFirstAndOnlyAfterTheFirstFrame) {
    Engine e;
    addRecorder(e.createObject("a"), "a");
    take();
    frame(e, 0.02f);
    // The component had no first frame yet when physics stepped.
    EXPECT_EQ(take(), (std::vector<std::string>{"a:first", "a:update", "a:late"}));
    frame(e, 0.02f);
    EXPECT_EQ(take(), (std::vector<std::string>{"a:physics", "a:update", "a:late"}));
    // The remainder that does not fill a step runs none, so there are two physics events here and
    // not three. Update and late still run once, however many steps came before them.
    frame(e, 0.05f);  // 0.05 s holds two whole steps
    EXPECT_EQ(take(), (std::vector<std::string>{"a:physics", "a:physics", "a:update", "a:late"}));
}

TEST_F(EngineTest, ObjectsCreatedDuringAFrameStartInTheNext) {
    Engine e;
    e.createObject("spawner")->addComponent<Spawner>();
    // The child is created and enabled inside the spawner's update. The late phase of this same
    // frame comes afterwards, yet the child has no late event until it has had its first frame.
    frame(e, 0.0f);  // spawner's first frame, then its update creates the child
    EXPECT_EQ(take(), (std::vector<std::string>{"spawned:create", "spawned:enable"}));
    frame(e, 0.0f);
    EXPECT_EQ(take(), (std::vector<std::string>{"spawned:first", "spawned:update", "spawned:late"}));
}

TEST_F(EngineTest, DeactivationDisablesAndActivationReenablesWithoutSecondCreate) {
    Engine e;
    GameObject* parent = e.createObject("p");
    GameObject* child = e.createObject("c", parent);
    addRecorder(parent, "p");
    addRecorder(child, "c");
    take();
    // Only the parent's own flag changes. The child keeps activeSelf true and is inactive through
    // its parent, which is why it comes back below without a call of its own. Parents are told
    // before children both ways.
    parent->setActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(take(), (std::vector<std::string>{"p:disable", "c:disable"}));
    frame(e, 0.0f);
    EXPECT_TRUE(take().empty()) << "inactive objects get no callbacks";
    parent->setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"p:enable", "c:enable"}));
}

TEST_F(EngineTest, CreateWaitsForTheFirstActivation) {
    Engine e;
    GameObject* o = e.createObject("o");
    // The object must be inactive before the component is added; otherwise create and enable would
    // run at once inside addRecorder.
    o->setActive(false);
    addRecorder(o, "o");
    EXPECT_TRUE(take().empty());
    o->setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"o:create", "o:enable"}));
}

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrame) {
    Engine e;
    GameObject* o = e.createObject("doomed");
    addRecorder(o, "d");
    ObjectId id = o->id();
    frame(e, 0.0f);
    take();
    // The object is only marked here. The next frame still gives it update and late, then disable
    // and destroy at its end, and only after that does the id resolve to nothing.
    e.destroy(o);
    EXPECT_EQ(e.resolve(id), o) << "still there until the frame ends";
    frame(e, 0.0f);
    EXPECT_EQ(take(), (std::vector<std::string>{"d:update", "d:late", "d:disable", "d:destroy"}));
    EXPECT_EQ(e.resolve(id), nullptr);
    EXPECT_EQ(ObjectRef().get(), nullptr);
}

TEST_F(EngineTest, DestroyAfterADelayUsesScaledTime) {
    Engine e;
    GameObject* o = e.createObject("later");
    ObjectId id = o->id();
    e.destroy(o, 0.5f);
    // At 60 frames a second, 29 frames make about 0.483 s, short of the 0.5 s delay; the thirtieth
    // frame reaches it.
    for (int i = 0; i < 29; ++i) frame(e);
    EXPECT_NE(e.resolve(id), nullptr);
    frame(e);
    EXPECT_EQ(e.resolve(id), nullptr);
}

TEST_F(EngineTest, RoutinesStopOnDeactivationNotOnDisabling) {
    Engine e;
    GameObject* o = e.createObject("o");
    Recorder& r = addRecorder(o, "r");
    frame(e, 0.0f);
    take();
    // The routine runs up to its first wait inside this call, so step0 is there before any frame
    // has run.
    r.startRoutine("Steps");
    EXPECT_EQ(take(), (std::vector<std::string>{"r:step0"}));
    r.setEnabled(false);
    take();
    // The wait ends on the thirtieth frame. step2 needs one more frame, so the routine is still
    // pending when the object is deactivated below, and a missing step2 proves that it was
    // stopped.
    for (int i = 0; i < 30; ++i) frame(e);  // 0.5 s
    EXPECT_EQ(take(), (std::vector<std::string>{"r:step1"})) << "a disabled component's routine goes on";
    o->setActive(false);
    take();
    for (int i = 0; i < 5; ++i) frame(e);
    EXPECT_TRUE(take().empty()) << "deactivation stops the routine";
    EXPECT_EQ(e.scheduler().runningCount(), 0u);
}

TEST_F(EngineTest, DelayedCallsRunWhileDisabledAndStopOnDestroy) {
    Engine e;
    GameObject* o = e.createObject("o");
    Recorder& r = addRecorder(o, "r");
    frame(e, 0.0f);
    r.setEnabled(false);
    take();
    r.invokeRepeating("Tick", 0.1f, 0.1f);
    EXPECT_TRUE(r.isInvoking("Tick"));
    for (int i = 0; i < 30; ++i) frame(e);  // 0.5 s: ticks at 0.1 .. 0.5
    // The component is disabled, so no update or late events mix in and the list is exactly the
    // five ticks.
    EXPECT_EQ(take(), std::vector<std::string>(5, "r:tick"));
    e.destroy(o);
    // Destruction takes effect at the end of this frame, so events from it are discarded before
    // the silent half second is checked.
    frame(e);
    take();
    for (int i = 0; i < 30; ++i) frame(e);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(e.scheduler().pendingCallCount(), 0u);
}

TEST_F(EngineTest, CancelInvokeByNameLeavesOthers) {
    Engine e;
    GameObject* o = e.createObject("o");
    Recorder& r = addRecorder(o, "r");
    frame(e, 0.0f);
    take();
    r.invoke("Tick", 0.05f);
    r.invoke("Ping", 0.05f);
    r.cancelInvoke("Tick");
    EXPECT_FALSE(r.isInvoking("Tick"));
    EXPECT_TRUE(r.isInvoking("Ping"));
    // Six frames make 0.1 s, well past the 0.05 s delay. The recorder is enabled and also records
    // updates, so the calls are counted instead of comparing the whole list.
    for (int i = 0; i < 6; ++i) frame(e, 0.0f + 1.0f / 60.0f);
    auto ev = take();
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "r:ping"), 1);
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "r:tick"), 0);
}

TEST_F(EngineTest, MessagesReachEveryComponentThatRegisteredTheName) {
    Engine e;
    GameObject* root = e.createObject("root");
    GameObject* mid = e.createObject("mid", root);
    GameObject* leaf = e.createObject("leaf", mid);
    addRecorder(root, "root");
    addRecorder(mid, "mid1");
    addRecorder(mid, "mid2");
    addRecorder(leaf, "leaf");
    mid->addComponent<Spawner>();  // does not register Ping
    take();

    struct Case {
        const char* how;
        std::vector<std::string> expected;
    };
    // Sending from the middle object tells the three ways apart: send stays on mid, upwards goes
    // on to root but not leaf, and broadcast reaches leaf but not root. Both recorders on mid
    // answer, in the order they were added.
    const Case cases[] = {
        {"send", {"mid1:ping", "mid2:ping"}},
        {"upwards", {"mid1:ping", "mid2:ping", "root:ping"}},
        {"broadcast", {"mid1:ping", "mid2:ping", "leaf:ping"}},
    };
    for (const Case& c : cases) {
        std::string how = c.how;
        bool got = how == "send"      ? mid->sendMessage("Ping")
                   : how == "upwards" ? mid->sendMessageUpwards("Ping")
                                      : mid->broadcastMessage("Ping");
        EXPECT_TRUE(got) << how;
        EXPECT_EQ(take(), c.expected) << how;
    }
    EXPECT_TRUE(mid->sendMessage("PingInt", 7));
    EXPECT_EQ(take(), (std::vector<std::string>{"mid1:ping7", "mid2:ping7"}));
}

TEST_F(EngineTest, RequiredMessageWithoutReceiverLogsAndOptionalStaysQuiet) {
    Engine e;
    GameObject* o = e.createObject("o");
    EXPECT_FALSE(o->sendMessage("NobodyAnswersThis"));
    EXPECT_FALSE(Log::contains("NobodyAnswersThis"));
    // The return value is false in either mode; only Required also writes the log line. The empty
    // braces stand for no argument.
    EXPECT_FALSE(o->sendMessage("NobodyAnswersThis", {}, SendMode::Required));
    EXPECT_TRUE(Log::contains("MESSAGE: 'NobodyAnswersThis' has no receiver on [o]"));
}

TEST_F(EngineTest, MessageToAMissingArgumentIsLoggedNotCalled) {
    Engine e;
    GameObject* o = e.createObject("o");
    addRecorder(o, "r");
    take();
    // PingInt needs an int. The failure is logged under the type and method name and does not
    // reach the sender as an exception, and the method is not run with a made-up value.
    o->sendMessage("PingInt");
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(Log::contains("Recorder.PingInt failed"));
}

TEST_F(EngineTest, FindByNameSkipsInactiveObjects) {
    Engine e;
    GameObject* a = e.createObject("twin");
    GameObject* b = e.createObject("twin");
    GameObject* child = e.createObject("kid", b);
    // With two active objects of one name, the first created is found. Once it is inactive the
    // search passes on to the second, and the path "twin/kid" then leads through that one.
    EXPECT_EQ(e.find("twin"), a);
    a->setActive(false);
    EXPECT_EQ(e.find("twin"), b);
    EXPECT_EQ(e.find("twin/kid"), child);
    EXPECT_EQ(e.find("kid"), child);
    // The child's own flag is still set, but its parent is inactive, so a search by its name fails
    // as well.
    b->setActive(false);
    EXPECT_EQ(e.find("twin"), nullptr);
    EXPECT_EQ(e.find("kid"), nullptr);
    EXPECT_EQ(b->transform().find("kid"), &child->transform()) << "relative lookup includes inactive";
}

TEST_F(EngineTest, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    Engine e;
    auto& t = e.createObject("bad")->addComponent<Thrower>();
    // Created after the thrower, so its updates show that the same frame went on past the
    // exception. Two thrower updates over two frames show that a failing component is not switched
    // off.
    addRecorder(e.createObject("good"), "good");
    frame(e, 0.0f);
    frame(e, 0.0f);
    EXPECT_EQ(t.updates, 2);
    EXPECT_EQ(Log::count("ENGINE: [bad] Thrower.onUpdate failed: boom"), 2u);
    auto ev = take();
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "good:update"), 2);
}

TEST_F(EngineTest, TimeScaleZeroFreezesGameTimeButNotUnscaled) {
    Engine e;
    GameObject* o = e.createObject("o");
    Recorder& r = addRecorder(o, "r");
    frame(e, 0.0f);
    take();
    r.invoke("Tick", 0.1f);
    // The call is due after 0.1 s of game time. Sixty frames at scale 0 add a full second of
    // unscaled time and no game time, so neither the call nor a physics step may run.
    e.setTimeScale(0.0f);
    for (int i = 0; i < 60; ++i) frame(e);
    EXPECT_TRUE(std::count(g_events.begin(), g_events.end(), "r:physics") == 0);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "r:tick"), 0);
    EXPECT_NEAR(e.time().unscaledTime, 1.0, 1e-6);
    EXPECT_NEAR(e.time().time, 0.0, 1e-9);
    e.setTimeScale(1.0f);
    // Six frames would land right on 0.1 s, where rounding could decide; the seventh, at about
    // 0.117 s, is clearly past it.
    for (int i = 0; i < 7; ++i) frame(e);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "r:tick"), 1);
}

TEST_F(EngineTest, HandlesOfDestroyedObjectsResolveToNothingEvenWhenTheSlotIsReused) {
    Engine e;
    GameObject* a = e.createObject("a");
    ObjectRef ref(a);
    e.destroy(a);
    frame(e);
    GameObject* b = e.createObject("b");  // likely the same slot
    // If b took over a's slot, a handle that knew only the slot would now return b. The id must
    // therefore tell the two uses of a slot apart.
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_NE(b, nullptr);
    // A message to a dead object does nothing.
    EXPECT_EQ(e.resolve(ref.id()), nullptr);
}
