// Copies of templates are kept when destroyed and reused by the next
// instantiation: a reused copy must be indistinguishable from a fresh one
// (template values, lifecycle, names, references), stale handles must see the
// old copy as gone, and a copy whose shape changed must never be reused.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneLoader.h"
#include "support/TempDir.h"

using namespace gr;

namespace {

// Spawns copies of a small JSON template, destroys them and checks what the next spawn returns.
// The fixture writes two templates to a temporary folder and opens an engine on it; Effect's
// callbacks append to this shared log, from which tests read the order of life events. A typical
// test alters a copy, calls destroy, runs a frame so that the destruction takes effect, then asks
// the loader's spare count whether the copy was kept. The log outlives each engine, so a test that
// compares a whole log must start from an empty one.
std::vector<std::string> g_log;

struct Effect : Component {
    int count = 1;
    // At 48 characters this exceeds the inline buffer of the common std::string implementations,
    // so even a default-built Effect has label on the heap.
    std::string label = "default label that is longer than a short string";
    glm::vec3 offset{0.0f};
    // The template gives a path below the copy's root; loading turns it into a handle to an object
    // of the same copy.
    ObjectRef target;
    int hits = 0;                  // state of play, not a field: a fresh copy starts at 0
    std::vector<int> history;      // likewise
    // Logging label shows that the template's fields are already in place when onCreate runs.
    void onCreate() override { g_log.push_back("create " + label); }
    void onEnable() override { g_log.push_back("enable"); }
    void onFirstFrame() override { g_log.push_back("first"); }
    void onDisable() override { g_log.push_back("disable"); }
    void onDestroy() override { g_log.push_back("destroy"); }
};

// Both templates use this type: spark sets speed and leaves the list empty, which keeps it
// reusable, while listed puts one entry into the list.
struct Tail : Component {
    float speed = 0.0f;
    std::vector<ObjectRef> many;  // references kept in a list: a copy with these is never reused
};

// The registry is global and SetUp calls this before each test, so the same names are added again
// and again in one process. The tests rely on such repeats being accepted.
void registerTypes() {
    TypeRegistry::global()
        .add<Effect>("Effect")
        .field("count", &Effect::count)
        .field("label", &Effect::label)
        .field("offset", &Effect::offset)
        .field("target", &Effect::target);
    TypeRegistry::global().add<Tail>("Tail").field("speed", &Tail::speed).field("many", &Tail::many);
}

// One copy makes three objects: spark, glow and core. Tail is disabled and core inactive, so a
// reuse has to restore switched-off states as well as values.
const char* kSpark = R"({
  "name": "spark",
  "tag": "tagFx",
  "layer": 3,
  "components": [ { "type": "Effect", "fields": { "count": 7, "label": "spark effect from the template", "offset": [1, 2, 3],
                                                  "target": "glow/core" } } ],
  "children": [
    { "name": "glow", "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2],
      "components": [ { "type": "Tail", "enabled": false, "fields": { "speed": 4.5 } } ],
      "children": [ { "name": "core", "active": false } ] }
  ]
})";

const char* kListed = R"({
  "name": "listed",
  "components": [ { "type": "Tail", "fields": { "many": ["."] } } ]
})";

class InstanceReuseTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerTypes();
        // Quiet comes before the engine is built, and recent lines are dropped so that
        // Log::contains finds messages of the current test.
        Log::setQuiet(true);
        Log::clearRecent();
        g_log.clear();
        dir.write("prefabs/fx/spark.json", kSpark);
        dir.write("prefabs/fx/listed.json", kListed);
        resources = std::make_unique<Resources>(std::vector<std::filesystem::path>{dir.path()});
        reopen();
    }
    // Starts a new engine on the same files. The old one is reset first; plain assignment would
    // build the new engine while the old one still lived. The spares belong to the engine's
    // loader, so the count starts again at 0.
    void reopen() {
        engine.reset();
        EngineDef def;
        def.resources = resources.get();
        engine = std::make_unique<Engine>(def);
    }
    void TearDown() override {
        // The engine goes while the log is still quiet, so anything it logs on shutdown stays
        // silenced.
        engine.reset();
        Log::setQuiet(false);
    }

    // The pose is fixed because expectFreshSpark compares the root's position with the same (5, 0,
    // -3). glm::quat takes w first, so this rotation is the identity.
    GameObject* spawn(const char* path = "prefabs/fx/spark") {
        return engine->instantiate(path, glm::vec3(5, 0, -3), glm::quat(1, 0, 0, 0));
    }
    // Destroyed copies are put away during a frame, so tests call this between destroy and any
    // check of spare or object counts.
    void frame() { engine->runFrame(1.0 / 60.0); }

    // Everything a fresh copy of spark is, checked on any copy.
    void expectFreshSpark(GameObject& root) {
        // Instantiating adds the "(Clone)" suffix; the template itself says just "spark".
        EXPECT_EQ(root.name(), "spark(Clone)");
        EXPECT_EQ(root.tag(), "tagFx");
        EXPECT_EQ(root.layer(), 3);
        EXPECT_TRUE(root.activeSelf());
        EXPECT_EQ(root.transform().position(), glm::vec3(5, 0, -3));
        auto* fx = root.getComponent<Effect>();
        // A failed ASSERT leaves this helper, not the calling test, which then carries on with its
        // next line.
        ASSERT_NE(fx, nullptr);
        EXPECT_EQ(fx->count, 7);
        EXPECT_EQ(fx->label, "spark effect from the template");
        EXPECT_EQ(fx->offset, glm::vec3(1, 2, 3));
        EXPECT_EQ(fx->hits, 0);
        EXPECT_TRUE(fx->history.empty());
        Transform* glow = root.transform().find("glow");
        // The lookup has to reach core although it is inactive.
        Transform* core = root.transform().find("glow/core");
        ASSERT_NE(glow, nullptr);
        ASSERT_NE(core, nullptr);
        EXPECT_EQ(fx->target.get(), &core->gameObject());  // into this copy, not the old one
        EXPECT_EQ(glow->gameObject().name(), "glow");
        EXPECT_EQ(glow->localPosition(), glm::vec3(0, 1, 0));
        // The angle gets a tolerance, unlike position and scale, since 90 degrees need not come
        // back from the rotation bit for bit.
        EXPECT_NEAR(glow->localEulerAngles().y, 90.0f, 1e-3f);
        EXPECT_EQ(glow->localScale(), glm::vec3(2, 2, 2));
        EXPECT_FALSE(core->gameObject().activeSelf());
        auto* tail = glow->gameObject().getComponent<Tail>();
        ASSERT_NE(tail, nullptr);
        EXPECT_FALSE(tail->enabled());
        EXPECT_FLOAT_EQ(tail->speed, 4.5f);
        // The two counts catch leftovers that the checks by name would miss, such as an extra
        // child or component.
        EXPECT_EQ(glow->childCount(), 1u);
        EXPECT_EQ(root.components().size(), 1u);
    }

    // Changes a copy as play would: fields, state, names, poses, activity.
    static void scribble(GameObject& root) {
        // Only values change here. No component or child comes or goes, so the copy keeps its
        // shape and may still be reused.
        auto* fx = root.getComponent<Effect>();
        fx->count = 99;
        fx->label = "changed in play, and long enough to need the heap";
        fx->offset = glm::vec3(-1);
        fx->target.reset();
        fx->hits = 12;
        fx->history.assign(40, 1);
        root.setName("renamed");
        root.setTag("Other");
        root.setLayer(9);
        // glow is looked up before its renaming, after which the path "glow" would find nothing.
        // That is also why core is reached below as child 0 and not by its path.
        GameObject& glow = root.transform().find("glow")->gameObject();
        glow.setName("moved");
        glow.transform().setLocalPosition(glm::vec3(8, 8, 8));
        glow.transform().setLocalScale(glm::vec3(0.5f));
        glow.getComponent<Tail>()->setEnabled(true);
        glow.getComponent<Tail>()->speed = -1.0f;
        glow.transform().child(0)->gameObject().setActive(true);
    }

    // Members are destroyed in reverse order: the engine before the Resources it holds by plain
    // pointer, and both before the folder is removed.
    test::TempDir dir;
    std::unique_ptr<Resources> resources;
    std::unique_ptr<Engine> engine;
};

TEST_F(InstanceReuseTest, AReusedCopyIsLikeAFreshOneAndStaleHandlesSeeTheOldCopyGone) {
    GameObject* first = spawn();
    ASSERT_NE(first, nullptr);
    expectFreshSpark(*first);
    frame();
    // The handles are taken while the copy is alive; they are the stale ones of the checks below.
    ObjectRef oldRoot(first);
    ObjectRef oldCore(&first->transform().find("glow/core")->gameObject());
    scribble(*first);
    // Counted with the copy alive. Destroying it must lower the count by its three objects, so a
    // spare does not count as an object, and reusing it must bring back exactly this number.
    const std::size_t objects = engine->objectCount();
    engine->destroy(first);
    frame();
    EXPECT_EQ(engine->loader().spareCount("prefabs/fx/spark"), 1u);
    EXPECT_EQ(engine->objectCount(), objects - 3);
    EXPECT_EQ(oldRoot.get(), nullptr);
    EXPECT_EQ(oldCore.get(), nullptr);

    GameObject* second = spawn("Prefabs/FX/Spark");  // any spelling reaches the same template
    ASSERT_NE(second, nullptr);
    // Only the addresses are compared: an equal address shows that the kept object itself came
    // back.
    EXPECT_EQ(second, first) << "the kept copy was not reused";
    EXPECT_EQ(engine->loader().spareCount("prefabs/fx/spark"), 0u);
    EXPECT_EQ(engine->objectCount(), objects);
    // The reused object gets a new id although its address is the same, which is how the old
    // handle can tell that its object is gone.
    EXPECT_NE(second->id(), oldRoot.id());
    EXPECT_EQ(oldRoot.get(), nullptr) << "a stale handle must not reach the reused copy";
    EXPECT_EQ(oldCore.get(), nullptr);
    expectFreshSpark(*second);
    // scribble had renamed the root, so this also shows that lookup by name follows the restored
    // name.
    EXPECT_EQ(engine->find("spark(Clone)"), second);
}

// A long text field (a template path, a clip name) would take the heap at
// every reuse: the kept copy hands its buffer to the next one, whatever play
// had written into it.
TEST_F(InstanceReuseTest, AReusedCopyTakesOverTheOldCopysTextBuffers) {
    const std::string written(500, 'x');  // far more room than any default or template value needs
    // Both copies are alive together, which leaves two spares with a large buffer each.
    GameObject* a = spawn();
    GameObject* b = spawn();
    a->getComponent<Effect>()->label = written;
    b->getComponent<Effect>()->label = written;
    engine->destroy(a);
    engine->destroy(b);
    frame();
    ASSERT_EQ(engine->loader().spareCount("prefabs/fx/spark"), 2u);
    GameObject* c = spawn();
    GameObject* d = spawn();
    expectFreshSpark(*c);
    expectFreshSpark(*d);
    const std::string& lc = c->getComponent<Effect>()->label;
    const std::string& ld = d->getComponent<Effect>()->label;
    // The template's label has 30 characters, so room for 500 can only come from the string
    // written before the destroy.
    EXPECT_GE(lc.capacity(), written.size()) << "the old buffer, now holding the template's value";
    EXPECT_GE(ld.capacity(), written.size());
    EXPECT_NE(lc.data(), ld.data()) << "each copy a buffer of its own";
}

TEST_F(InstanceReuseTest, AReusedCopyRunsTheSameLifecycleAsAFreshOne) {
    auto lifeOf = [&] {
        g_log.clear();
        GameObject* o = spawn();
        // The markers split the log by phase: create and enable must happen inside spawn, and
        // "first" must wait for a frame.
        g_log.push_back("--made");
        frame();
        // A second frame shows that onFirstFrame runs once and not in every frame.
        frame();
        g_log.push_back("--played");
        engine->destroy(o);
        frame();
        // Returned by value, so the next run's clear does not touch the result already held.
        return g_log;
    };
    std::vector<std::string> fresh = lifeOf();
    // Proves that the second run really gets a kept copy; without it both runs might be fresh
    // builds.
    ASSERT_EQ(engine->loader().spareCount("prefabs/fx/spark"), 1u);
    std::vector<std::string> reused = lifeOf();
    const std::vector<std::string> expected = {"create spark effect from the template", "enable", "--made", "first",
                                               "--played", "disable", "destroy"};
    EXPECT_EQ(fresh, expected);
    EXPECT_EQ(reused, expected);
}

TEST_F(InstanceReuseTest, ACopyWhoseShapeChangedIsFreedNotReused) {
    struct Case {
        const char* what;
        std::function<void(Engine&, GameObject&)> change;
    };
    const std::vector<Case> cases = {
        {"a component added", [](Engine&, GameObject& o) { o.addComponent<Tail>(); }},
        {"a component destroyed", [](Engine& e, GameObject& o) { e.destroy(o.getComponent<Effect>()); }},
        {"a child taken away", [](Engine&, GameObject& o) { o.transform().find("glow")->setParent(nullptr); }},
        {"a foreign child added", [](Engine& e, GameObject& o) { e.createObject("stranger", &o); }},
        {"a child destroyed", [](Engine& e, GameObject& o) { e.destroy(&o.transform().find("glow/core")->gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine for each case keeps the spares and stray objects of the previous case out
        // of the counts.
        reopen();
        GameObject* o = spawn();
        ASSERT_NE(o, nullptr);
        c.change(*engine, *o);
        // Lets a destroy made by the change finish before the whole copy is destroyed in its turn.
        frame();
        engine->destroy(o);
        frame();
        EXPECT_EQ(engine->loader().spareCount("prefabs/fx/spark"), 0u);
        GameObject* next = spawn();  // built afresh, and fresh in every way
        ASSERT_NE(next, nullptr);
        expectFreshSpark(*next);
        engine->destroy(next);
        frame();
        EXPECT_EQ(engine->loader().spareCount("prefabs/fx/spark"), 1u);  // an unchanged copy is kept
    }
}

TEST_F(InstanceReuseTest, OnlyWholeTemplateCopiesAreKeptAndTheirNumberIsBounded) {
    // A copy with references in a list has no fixed place to restore them: never kept.
    GameObject* listed = spawn("prefabs/fx/listed");
    ASSERT_NE(listed, nullptr);
    engine->destroy(listed);
    frame();
    EXPECT_EQ(engine->loader().spareCount("prefabs/fx/listed"), 0u);
    // A child copy destroyed with its parent goes with the parent.
    GameObject* holder = engine->createObject("holder");
    // Spawned beneath holder instead of as a root, and destroyed below through its parent.
    ASSERT_NE(engine->instantiate("prefabs/fx/spark", holder), nullptr);
    engine->destroy(holder);
    frame();
    EXPECT_EQ(engine->loader().spareCount("prefabs/fx/spark"), 0u);
    // More copies than the bound die at once: the bound is kept, the rest freed.
    std::vector<GameObject*> many;
    // Five more than the bound, all alive together, so that one frame has to put away more copies
    // than may be kept.
    for (std::size_t i = 0; i < TemplateRecipe::kMaxSpares + 5; ++i) many.push_back(spawn());
    for (GameObject* o : many) engine->destroy(o);
    frame();
    EXPECT_EQ(engine->loader().spareCount("prefabs/fx/spark"), TemplateRecipe::kMaxSpares);
    // The first kMaxSpares spawns can draw on kept copies and the last five must be built anew;
    // both kinds have to pass the same check.
    for (std::size_t i = 0; i < TemplateRecipe::kMaxSpares + 5; ++i) expectFreshSpark(*spawn());
}

TEST_F(InstanceReuseTest, PreparedCopiesAreUsedFirstAndBadTemplatesAreReported) {
    EXPECT_TRUE(engine->prepareTemplate("prefabs/fx/spark", 2));
    // The second argument of prepareTemplate is the number of copies built ahead, and the two
    // spawns below use them up.
    EXPECT_EQ(engine->loader().spareCount("prefabs/fx/spark"), 2u);
    EXPECT_TRUE(g_log.empty()) << "a prepared copy runs no callbacks";
    GameObject* a = spawn();
    GameObject* b = spawn();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(engine->loader().spareCount("prefabs/fx/spark"), 0u);
    expectFreshSpark(*a);
    expectFreshSpark(*b);
    // Create and enable run at spawn, once per copy, not when the copy was prepared.
    EXPECT_EQ(g_log, (std::vector<std::string>{"create spark effect from the template", "enable",
                                               "create spark effect from the template", "enable"}));
    EXPECT_FALSE(engine->prepareTemplate("prefabs/fx/missing"));
    EXPECT_TRUE(Log::contains("SCENE: [prefabs/fx/missing] cannot prepare template"));
}

}  // namespace
