// Collider shapes, their bounds under scale, and the scene-set fields.
#include "PhysicsFixture.h"

#include "platform/core/Fields.h"
#include "platform/core/Resources.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConvexHullCollider.h"
#include "support/TempDir.h"

using namespace gr;
using namespace gr::test;

// Checks colliders at three levels: the bounds they compute from size, centre and scale, the shape
// a ray meets in the world, and the fields set by name through the TypeRegistry. The last test
// joins them, building an object from template JSON in an engine with its own PhysicsWorld and
// then examining its bounds, flags and ray hits. A new collider can be hit by a ray without a
// step, while the test of a later scale change runs a frame before casting again.
TEST_F(PhysicsTest, BoundsFollowSizeCentreAndScale) {
    GameObject* o = object("o", {1, 2, 3});
    BoxCollider& b = box(o, {2, 4, 6});
    b.setCenter({0, 1, 0});
    ColliderBounds bb = b.bounds();
    EXPECT_EQ(bb.min, glm::vec3(0, 1, 0));
    EXPECT_EQ(bb.max, glm::vec3(2, 5, 6));
    o->transform().setLocalScale({2, 1, 1});
    bb = b.bounds();
    EXPECT_NEAR(bb.min.x, -1.0f, 1e-5f);
    EXPECT_NEAR(bb.max.x, 3.0f, 1e-5f);

    GameObject* s = object("s", {0, 0, 0});
    SphereCollider& sc = sphere(s, 0.5f);
    s->transform().setLocalScale({1, 3, 2});  // the largest axis scales a sphere
    EXPECT_NEAR(sc.bounds().max.x, 1.5f, 1e-5f);
    EXPECT_NEAR(sc.bounds().max.y, 1.5f, 1e-5f);

    GameObject* c = object("c", {0, 0, 0});
    auto& cap = c->addComponent<CapsuleCollider>();
    cap.setDirection(2);
    cap.setHeight(4);
    cap.setRadius(0.5f);
    // Direction 2 is the z axis, and the height includes the round ends: 4 / 2 = 2 along z, not 2
    // + 0.5.
    EXPECT_NEAR(cap.bounds().max.z, 2.0f, 1e-4f);
    EXPECT_NEAR(cap.bounds().max.x, 0.5f, 1e-4f);
}

// A scaled object's collider is scaled in the world too: a ray meets the
// scaled face, and a scale changed by code (a tween) reaches the shape.
TEST_F(PhysicsTest, ScaleChangesReachTheShapeInTheWorld) {
    GameObject* o = object("truck", {0, 0, -10});
    box(o, {1, 1, 1});
    // Kinematic, so gravity does not move the box during the step and the second distance depends
    // on the scale alone.
    body(o, true);
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, -1}, hit));
    // The centre is 10 away and the half size is 0.5, so the near face is at 9.5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    o->transform().setLocalScale({5, 5, 5});
    // One step carries the new scale into the world. The half size becomes 2.5, which brings the
    // face to 10 - 2.5 = 7.5.
    frames(1);
    ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, -1}, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
}

TEST_F(PhysicsTest, ConvexHullMatchesItsPointsAndRejectsFlatOnes) {
    GameObject* ramp = object("ramp", {0, 0, 0});
    auto& hull = ramp->addComponent<ConvexHullCollider>();
    // The top slopes from y = 0 at z = -1 to y = 1 at z = 1, so the ray going down at z = 0 meets
    // it at 0.5.
    hull.setPoints({{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {-1, 1, 1}, {1, 1, 1}});  // a wedge
    ColliderBounds b = hull.bounds();
    EXPECT_NEAR(b.max.y, 1.0f, 0.02f);
    EXPECT_NEAR(b.min.z, -1.0f, 0.02f);
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 0.03f) << "the sloped face, half way up";

    Log::clearRecent();
    GameObject* flat = object("flat", {5, 0, 0});
    auto& bad = flat->addComponent<ConvexHullCollider>();
    // All four points have y = 0, so no hull with a volume can be built from them.
    bad.setPoints({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}});
    EXPECT_TRUE(Log::contains("PHYSICS: [flat] ConvexHullCollider: the points span no volume"));
    EXPECT_TRUE(bad.inWorld()) << "it still takes part, as a small box";
}

// Scene and template files set these fields by name.
TEST_F(PhysicsTest, SceneSetFieldsAreRegistered) {
    struct Case {
        const char* type;
        const char* field;
        const char* json;
    };
    const Case cases[] = {
        {"BoxCollider", "size", "[1, 2, 3]"},       {"BoxCollider", "isTrigger", "true"},
        {"BoxCollider", "center", "[0, 1, 0]"},     {"SphereCollider", "radius", "0.25"},
        {"CapsuleCollider", "height", "3"},         {"CapsuleCollider", "direction", "2"},
        {"ConvexHullCollider", "points", "[[0,0,0],[1,0,0],[0,1,0],[0,0,1]]"},
        {"RigidBody", "mass", "2.5"},               {"RigidBody", "drag", "0.5"},
        {"RigidBody", "angularDrag", "0.125"},        {"RigidBody", "useGravity", "false"},
        {"RigidBody", "isKinematic", "true"},       {"RigidBody", "constraints", "\"freezeRotation\""},
    };
    for (const Case& c : cases) {
        const ComponentType* t = TypeRegistry::global().find(c.type);
        ASSERT_NE(t, nullptr) << c.type;
        const FieldInfo* f = t->field(c.field);
        ASSERT_NE(f, nullptr) << c.type << "." << c.field;
        // The component belongs to no GameObject here, so reading and writing its fields must work
        // without one.
        std::unique_ptr<Component> comp = t->create();
        LoadContext ctx;
        // read() returns an error text, and an empty one means the value was taken. write() must
        // then give the same JSON back. The numbers in the table are exact in binary floating
        // point, so no tolerance is needed.
        EXPECT_EQ(f->read(*comp, Json::parse(c.json), ctx), "") << c.type << "." << c.field;
        EXPECT_EQ(f->write(*comp), Json::parse(c.json)) << c.type << "." << c.field;
    }
    const FieldInfo* constraints = TypeRegistry::global().find("RigidBody")->field("constraints");
    std::unique_ptr<Component> rb = TypeRegistry::global().find("RigidBody")->create();
    LoadContext ctx;
    EXPECT_NE(constraints->read(*rb, Json::parse("\"freezeSideways\""), ctx), "") << "an unknown name is refused";
}

// A template written as data: the enemy's trigger volume, its solid body and
// its rigid body take their fields from the file and join the world.
TEST(PhysicsTemplates, TemplateCollidersAndBodiesJoinTheWorldWithTheirFields) {
    Log::setQuiet(true);
    test::TempDir dir;
    dir.write("prefabs/enemies/policecar.json", R"({
      "name": "policecar",
      "components": [
        { "type": "BoxCollider", "fields": { "size": [2, 1.5, 4] } },
        { "type": "BoxCollider", "fields": { "size": [3, 3, 6], "center": [0, 0.5, 0], "isTrigger": true } },
        { "type": "RigidBody", "fields": { "mass": 800, "useGravity": false, "constraints": "freezeAll" } }
      ],
      "children": [ { "name": "weaponrange", "position": [0, 0, 20],
                      "components": [ { "type": "SphereCollider", "fields": { "radius": 8, "isTrigger": true } } ] } ]
    })");
    // This test has no fixture, so the component types must be registered here before the template
    // names them.
    registerPhysicsComponents(TypeRegistry::global());
    Resources resources({dir.path()});
    // Declared before the engine and so destroyed after it, which keeps the world alive while the
    // engine and its objects go away.
    PhysicsWorld world;
    EngineDef def;
    def.resources = &resources;
    Engine engine(def);
    // Must come before instantiate(), so that the new colliders and the body have a world to join.
    engine.setPhysics(&world);
    GameObject* car = engine.instantiate("prefabs/enemies/policecar", {0, 0, -50}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(car, nullptr);
    std::vector<Collider*> colliders;
    car->getComponentsInChildren<Collider>(colliders);
    // Two boxes on the car and one sphere on its child. The checks below index the list, with the
    // car's boxes first in file order.
    ASSERT_EQ(colliders.size(), 3u);
    RigidBody* rb = car->getComponent<RigidBody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_TRUE(rb->inWorld());
    EXPECT_EQ(rb->mass(), 800.0f);
    EXPECT_EQ(rb->constraints(), RigidBodyConstraints::freezeAll);
    for (Collider* c : colliders) {
        EXPECT_TRUE(c->inWorld());
        EXPECT_EQ(c->attachedRigidBody(), rb) << "every part moves with the car";
    }
    EXPECT_FALSE(colliders[0]->isTrigger());
    EXPECT_TRUE(colliders[1]->isTrigger());
    // The far corner is position plus centre plus half size: x = 1.5, y = 0.5 + 1.5 = 2, z = -50 +
    // 3 = -47.
    EXPECT_EQ(colliders[1]->bounds().max, glm::vec3(1.5f, 2.0f, -47.0f));
    EXPECT_EQ(rb->colliders().size(), 1u) << "only the solid box shapes the body";
    RaycastHit hit;
    // Without Ignore the ray would meet triggers first: the child's sphere sits at z = -30 and
    // begins at -22, and the trigger box begins at -47. The solid box begins at -50 + 2 = -48,
    // hence the distance of 48.
    ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, -1}, hit, 100, kAllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider, colliders[0]);
    EXPECT_NEAR(hit.distance, 48.0f, 1e-3f);
    Log::setQuiet(false);
}
