// Scenes and templates as data: inheritance and overrides, references by path,
// and every kind of bad file reported with its file and JSON pointer, with
// nothing half-loaded.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneLoader.h"
#include "support/TempDir.h"

using namespace gr;

namespace {

// Writes small JSON scenes and templates to a temporary folder, opens an engine on it, then checks
// either the objects built or the error logged. Probe offers a field of each kind the loader has
// to convert here: numbers, text, a vector, an enum, a reference and a list of references. Its
// static counter tells whether component code ran, which matters for validation and for failed
// loads. Files are written before the engine is opened, and references are checked by comparing
// them with objects found by name or path.
enum class Mood { calm = 0, angry = 1 };
// The unnamed pointer parameter carries no value; it just selects this overload for Mood. The
// names given here are what a JSON file may write, and a bad value is answered with this list.
constexpr auto enumMembers(Mood*) { return std::array{EnumMember{"calm", 0}, EnumMember{"angry", 1}}; }

struct Probe : Component {
    int count = 1;
    float speed = 2.0f;
    std::string label = "none";
    glm::vec3 offset{0.0f};
    Mood mood = Mood::calm;
    ObjectRef target;
    std::vector<ObjectRef> many;
    // Shared by all Probes and not tied to an engine, so SetUp must set it back to 0. It counts
    // runs of onCreate, not constructed objects.
    static inline int created = 0;
    void onCreate() override { ++created; }
};

// Has no fields; it serves as a component that a derived template adds to those of its base.
struct Other : Component {};

// The strings are the keys that JSON files use under "fields", and they appear in the error
// messages as well. As this runs before each test, registering a name again must be accepted.
void registerProbe() {
    TypeRegistry::global()
        .add<Probe>("Probe")
        .field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("label", &Probe::label)
        .field("offset", &Probe::offset)
        .field("mood", &Probe::mood)
        .field("target", &Probe::target)
        .field("many", &Probe::many);
    TypeRegistry::global().add<Other>("Other");
}

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerProbe();
        Log::setQuiet(true);
        Log::clearRecent();
        Probe::created = 0;
    }
    // The engine is still alive here; it goes later with the fixture's members.
    void TearDown() override { Log::setQuiet(false); }

    // Writes the files, then opens an engine on that folder.
    Engine& open() {
        // The engine gets a plain pointer to this object, so it must stay in the fixture as long
        // as the engine does. A test calls open once; a second call would replace Resources
        // beneath the running engine.
        resources = std::make_unique<Resources>(std::vector<std::filesystem::path>{dir.path()});
        EngineDef def;
        def.resources = resources.get();
        engine = std::make_unique<Engine>(def);
        return *engine;
    }

    // The reverse order of destruction ends the engine first, then Resources, then the folder.
    test::TempDir dir;
    std::unique_ptr<Resources> resources;
    std::unique_ptr<Engine> engine;
};

// The reference "body" is relative to the truck itself, so it also works when the template is
// copied, extended or placed in a scene.
const char* kBaseTruck = R"({
  "name": "truck",
  "tag": "Player",
  "components": [ { "type": "Probe", "fields": { "count": 3, "label": "base", "target": "body" } } ],
  "children": [
    { "name": "body", "position": [0, 1, 0], "children": [ { "name": "gun" } ] },
    { "name": "FL" }
  ]
})";

}  // namespace

TEST_F(SceneLoaderTest, TemplateCopiesAreNamedCloneAndRefsPointIntoTheCopy) {
    dir.write("prefabs/trucks/base.json", kBaseTruck);
    Engine& e = open();
    GameObject* a = e.instantiate("prefabs/trucks/base", glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    GameObject* b = e.instantiate("Prefabs/Trucks/BASE", glm::vec3(0), glm::quat(1, 0, 0, 0));  // case-insensitive
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->name(), "truck(Clone)");
    EXPECT_EQ(a->tag(), "Player");
    EXPECT_EQ(a->transform().position(), glm::vec3(1, 2, 3));
    // Each copy must point at its own body; a reference resolved once for the template would make
    // both point at the same object.
    EXPECT_EQ(a->getComponent<Probe>()->target.get(), &a->transform().find("body")->gameObject());
    EXPECT_EQ(b->getComponent<Probe>()->target.get(), &b->transform().find("body")->gameObject());
    // One Probe for each of the two copies.
    EXPECT_EQ(Probe::created, 2);
}

TEST_F(SceneLoaderTest, ExtendsMergesComponentsByTypeAndChildrenByName) {
    dir.write("prefabs/trucks/base.json", kBaseTruck);
    // Probe matches the base's component by type, so label and mood are laid over it while count
    // stays 3. body matches by name, keeps its position and its gun, and gains a scale and rocket.
    // FL is taken out by "remove".
    dir.write("prefabs/trucks/5_truck.json", R"({
      "extends": "prefabs/trucks/base",
      "components": [ { "type": "Probe", "fields": { "label": "salem", "mood": "angry" } }, { "type": "Other" } ],
      "children": [
        { "name": "body", "scale": [2, 2, 2], "children": [ { "name": "rocket" } ] },
        { "name": "FL", "remove": true }
      ]
    })");
    Engine& e = open();
    GameObject* t = e.instantiate("prefabs/trucks/5_truck");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name(), "5_truck(Clone)") << "a template that names itself nothing is named after its file";
    Probe* p = t->getComponent<Probe>();
    EXPECT_EQ(p->count, 3) << "inherited field";
    EXPECT_EQ(p->label, "salem") << "overridden field";
    EXPECT_EQ(p->mood, Mood::angry);
    EXPECT_NE(t->getComponent<Other>(), nullptr);
    // Two and not three: the derived Probe was merged into the base's instead of standing beside
    // it.
    EXPECT_EQ(t->components().size(), 2u);
    Transform* body = t->transform().find("body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->localPosition(), glm::vec3(0, 1, 0)) << "inherited pose";
    EXPECT_EQ(body->localScale(), glm::vec3(2, 2, 2));
    EXPECT_NE(t->transform().find("body/gun"), nullptr);
    EXPECT_NE(t->transform().find("body/rocket"), nullptr);
    EXPECT_EQ(t->transform().find("FL"), nullptr);
    EXPECT_EQ(p->target.get(), &body->gameObject()) << "the base's reference resolves in the derived copy";
}

TEST_F(SceneLoaderTest, SceneLoadsByEitherSpellingAndResolvesScenePaths) {
    dir.write("prefabs/trucks/base.json", kBaseTruck);
    // scriptObject refers to Main Camera and hud/life, which come later in the list, so references
    // can be resolved only once the objects exist. Its paths start at the scene's top level.
    dir.write("scenes/Gameplay.json", R"({
      "objects": [
        { "name": "scriptObject", "components": [ { "type": "Probe", "fields": { "target": "Main Camera", "many": ["hud/life", "scriptObject"] } } ] },
        { "name": "Main Camera", "position": [0, 7, 10] },
        { "name": "hud", "active": false, "children": [ { "name": "life" } ] },
        { "name": "player", "template": "prefabs/trucks/base", "components": [ { "type": "Probe", "fields": { "count": 9 } } ] }
      ]
    })");
    Engine& e = open();
    ASSERT_TRUE(e.loadSceneNow("GamePlay"));
    // The scene reports the file's spelling, not the one asked for.
    EXPECT_EQ(e.sceneName(), "Gameplay");
    GameObject* so = e.find("scriptObject");
    ASSERT_NE(so, nullptr);
    Probe* p = so->getComponent<Probe>();
    EXPECT_EQ(p->target.get(), e.find("Main Camera"));
    // Stops the test here, because the lines below index both entries.
    ASSERT_EQ(p->many.size(), 2u);
    EXPECT_NE(p->many[0].get(), nullptr) << "a reference may point at an inactive object";
    EXPECT_EQ(p->many[0]->name(), "life");
    EXPECT_EQ(p->many[1].get(), so);
    GameObject* player = e.find("player");
    ASSERT_NE(player, nullptr);
    // The scene's 9 replaces the 3 of the template.
    EXPECT_EQ(player->getComponent<Probe>()->count, 9);
    EXPECT_EQ(player->getComponent<Probe>()->target->name(), "body") << "template-relative reference inside a scene";
    // The two are the Probes of scriptObject and player; player's entry changed the template's
    // Probe and did not add another.
    EXPECT_EQ(Probe::created, 2) << "the inactive branch is not created";
}

TEST_F(SceneLoaderTest, LoadingASceneReplacesTheOldOneButKeepsPersistentObjects) {
    dir.write("scenes/MainMenu.json", R"({"objects": [ { "name": "bgmusic", "persistent": true }, { "name": "menu" } ]})");
    dir.write("scenes/TruckSelection.json", R"({"objects": [ { "name": "stage" } ]})");
    Engine& e = open();
    ASSERT_TRUE(e.loadSceneNow("MainMenu"));
    // Unlike loadSceneNow, this only requests the change, so the old scene can still be searched
    // until the frame has run.
    e.loadScene("TruckSelection");
    EXPECT_NE(e.find("menu"), nullptr) << "the load waits for the end of the frame";
    e.runFrame(1.0f / 60.0f);
    EXPECT_EQ(e.find("menu"), nullptr);
    EXPECT_NE(e.find("bgmusic"), nullptr);
    EXPECT_NE(e.find("stage"), nullptr);
    EXPECT_EQ(e.sceneName(), "TruckSelection");
}

TEST_F(SceneLoaderTest, BadFilesAreReportedWithFileAndPointerAndNothingIsLoaded) {
    struct Case {
        const char* what;
        const char* scene;
        const char* expected;  // part of the error line
    };
    // Indexes in the expected pointers count from 0, so /objects/1/template is the second object.
    // In that case the first object is valid, which shows that a good part of a bad file is not
    // kept either. The layer 44e4444444444 fails in the parser, since no double can hold it.
    const Case cases[] = {
        {"malformed JSON", R"({"objects": [ { "name": "a", } ]})", "malformed JSON"},
        {"unknown component", R"({"objects": [ { "name": "a", "components": [ { "type": "Nope" } ] } ]})",
         "/objects/0/components/0/type: unknown component type 'Nope'"},
        {"unknown field", R"({"objects": [ { "name": "a", "components": [ { "type": "Probe", "fields": { "cnt": 1 } } ] } ]})",
         "/objects/0/components/0/fields/cnt: unknown field 'cnt' of Probe"},
        {"wrong field type", R"({"objects": [ { "name": "a", "components": [ { "type": "Probe", "fields": { "count": "three" } } ] } ]})",
         "/objects/0/components/0/fields/count: field 'count' of Probe (int): expected an integer"},
        {"bad enum", R"({"objects": [ { "name": "a", "components": [ { "type": "Probe", "fields": { "mood": "sad" } } ] } ]})",
         "expected one of calm, angry"},
        {"unknown template", R"({"objects": [ { "name": "a" }, { "template": "prefabs/none" } ]})", "/objects/1/template: cannot use template"},
        {"template path with ..", R"({"objects": [ { "template": "prefabs/../../etc/passwd" } ]})", "'..' is not allowed"},
        {"absolute template path", R"({"objects": [ { "template": "/etc/passwd" } ]})", "absolute paths are not allowed"},
        {"unknown key", R"({"objects": [ { "name": "a", "postion": [0, 0, 0] } ]})", "/objects/0/postion: unknown key 'postion'"},
        {"bad vector", R"({"objects": [ { "name": "a", "position": [0, 0] } ]})", "/objects/0/position: expected a list of 3 numbers"},
        {"missing name", R"({"objects": [ { "tag": "x" } ]})", "an object needs a \"name\""},
        {"number too large", R"({"objects": [ { "name": "a", "layer": 44e4444444444 } ]})", "malformed JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own folder, Resources and engine, declared in this order so that the
        // engine is destroyed first.
        test::TempDir d;
        d.write("scenes/Old.json", R"({"objects": [ { "name": "old" } ]})");
        d.write("scenes/Bad.json", c.scene);
        Resources res({d.path()});
        EngineDef def;
        def.resources = &res;
        // Without this, a message left by an earlier case could satisfy the checks below.
        Log::clearRecent();
        Engine e(def);
        // A scene must be running first, or there would be nothing to show that the refused load
        // left it alone.
        ASSERT_TRUE(e.loadSceneNow("Old"));
        EXPECT_FALSE(e.loadSceneNow("Bad"));
        EXPECT_TRUE(Log::contains(c.expected)) << (Log::recent().empty() ? "" : Log::recent().front().text);
        EXPECT_TRUE(Log::contains("Bad.json")) << "the line names the file";
        EXPECT_EQ(e.sceneName(), "Old") << "the old scene stays";
        EXPECT_NE(e.find("old"), nullptr);
        EXPECT_EQ(e.find("a"), nullptr) << "nothing half-loaded";
    }
}

TEST_F(SceneLoaderTest, UnknownSceneAndUnknownTemplateAreClearErrors) {
    Engine& e = open();
    EXPECT_FALSE(e.loadSceneNow("Nowhere"));
    EXPECT_TRUE(Log::contains("SCENE: [Nowhere] unknown scene"));
    EXPECT_EQ(e.instantiate("prefabs/none"), nullptr);
    EXPECT_TRUE(Log::contains("SCENE: [prefabs/none] cannot instantiate template"));
    EXPECT_EQ(e.instantiate("../outside"), nullptr);
    EXPECT_TRUE(Log::contains("'..' is not allowed"));
    // None of the refused calls may leave an object behind.
    EXPECT_EQ(e.objectCount(), 0u);
}

TEST_F(SceneLoaderTest, TemplateCyclesAreCaughtNotFollowedForever) {
    // Each file names the other as its base: a needs b, which needs a again. The load has to end
    // with null and a message.
    dir.write("prefabs/a.json", R"({"extends": "prefabs/b"})");
    dir.write("prefabs/b.json", R"({"extends": "prefabs/a"})");
    Engine& e = open();
    EXPECT_EQ(e.instantiate("prefabs/a"), nullptr);
    EXPECT_TRUE(Log::contains("cycle"));
}

TEST_F(SceneLoaderTest, ValidateListsEveryProblemOfEveryFile) {
    dir.write("prefabs/good.json", kBaseTruck);
    dir.write("prefabs/bad.json", R"({"name": "x", "components": [ { "type": "Probe", "fields": { "speed": true } } ]})");
    // The path is well formed but leads to no object, so validation has to resolve references and
    // not just check types.
    dir.write("scenes/Broken.json", R"({"objects": [ { "name": "a", "components": [ { "type": "Probe", "fields": { "target": "nobody/here" } } ] } ]})");
    dir.write("scenes/Fine.json", R"({"objects": [ { "name": "a", "template": "prefabs/good" } ]})");
    Engine& e = open();
    std::vector<LoadProblem> problems = e.loader().validateAll();
    // One problem for each bad file; good.json and Fine.json add none.
    ASSERT_EQ(problems.size(), 2u);
    // The texts are joined because the test does not depend on the order in which files are
    // visited.
    std::string all = problems[0].text() + "\n" + problems[1].text();
    EXPECT_NE(all.find("bad.json] /components/0/fields/speed: field 'speed' of Probe (float): expected a number"), std::string::npos) << all;
    EXPECT_NE(all.find("Broken.json] /objects/0/components/0/fields/target: no object at path 'nobody/here'"), std::string::npos) << all;
    EXPECT_EQ(Probe::created, 0) << "validation runs no component code";
}
