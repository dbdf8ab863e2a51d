// The world's queries (rays ordered and filtered, line casts, sphere
// overlaps) and transform synchronisation before a query.
#include "PhysicsFixture.h"

#include "platform/physics/Physics.h"

using namespace gr;
using namespace gr::test;

namespace {

constexpr std::uint32_t bit(int layer) { return 1u << layer; }

// Boxes along -z at 5 (layer 1), 10 (layer 2), 15 (layer 1) and a trigger at 7 (layer 1).
class RayTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        near = object("near", {0, 0, -5});
        box(near, {2, 2, 1});
        near->setLayer(1);
        mid = object("mid", {0, 0, -10});
        box(mid, {2, 2, 1});
        mid->setLayer(2);
        far = object("far", {0, 0, -15});
        box(far, {2, 2, 1});
        far->setLayer(1);
        zone = object("zone", {0, 0, -7});
        box(zone, {2, 2, 1}, true);
        zone->setLayer(1);
    }
    std::vector<std::string> names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> n;
        for (const RaycastHit& h : hits) n.push_back(h.gameObject()->name());
        return n;
    }
    GameObject *near = nullptr, *mid = nullptr, *far = nullptr, *zone = nullptr;
};

}  // namespace

TEST_F(RayTest, RaycastAllReturnsHitsNearestFirstFilteredByMask) {
    struct Case {
        std::uint32_t mask;
        float maxDistance;
        QueryTriggers triggers;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {kAllLayers, 100, QueryTriggers::Collide, {"near", "zone", "mid", "far"}},
        {kAllLayers, 100, QueryTriggers::Ignore, {"near", "mid", "far"}},
        {bit(1), 100, QueryTriggers::Collide, {"near", "zone", "far"}},
        {bit(2), 100, QueryTriggers::Collide, {"mid"}},
        {bit(1) | bit(2), 12, QueryTriggers::Collide, {"near", "zone", "mid"}},
        {bit(3), 100, QueryTriggers::Collide, {}},
    };
    std::vector<RaycastHit> hits;
    for (const Case& c : cases) {
        std::size_t n = world.raycastAll({0, 0, 0}, {0, 0, -3}, hits, c.maxDistance, c.mask, c.triggers);
        EXPECT_EQ(n, c.expected.size());
        EXPECT_EQ(names(hits), c.expected) << "mask " << c.mask << " max " << c.maxDistance;
    }
    world.raycastAll({0, 0, 0}, {0, 0, -1}, hits, 100, bit(1) | bit(2), QueryTriggers::Ignore);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hits[1].distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hits[2].distance, 14.5f, 1e-3f);
    EXPECT_NEAR(hits[0].point.z, -4.5f, 1e-3f);
    EXPECT_NEAR(hits[0].normal.z, 1.0f, 1e-3f) << "the face toward the ray";
}

TEST_F(RayTest, RaycastAndLinecastReturnTheFirstHitOnly) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, -1}, hit, 100, bit(2)));
    EXPECT_EQ(hit.gameObject(), mid);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, -1}, hit, 4.0f)) << "shorter than the nearest box";
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 0}, hit)) << "no direction, no hit";
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100)) << "behind the origin";
    // A sentry sees its target when the line to it first meets the target.
    ASSERT_TRUE(Physics::linecast({0, 0, -12}, {0, 0, -20}, hit));
    EXPECT_EQ(hit.gameObject(), far);
    ASSERT_TRUE(Physics::linecast({0, 0, -12}, {0, 0, 0}, hit, kAllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.gameObject(), mid) << "the nearest along the line, from its start";
}

TEST_F(RayTest, QueriesSeeObjectsMovedByCodeSinceTheLastStep) {
    RaycastHit hit;
    mid->transform().setPosition({0, 0, -3});  // no step in between
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, -1}, hit, 100, kAllLayers));
    EXPECT_EQ(hit.gameObject(), mid);
    near->setActive(false);
    mid->setActive(false);
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, -1}, hit, 100, kAllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.gameObject(), far) << "inactive colliders are out of the world";
}

// A ray names the very collider it hit, also inside a body of several.
TEST_F(PhysicsTest, RayHitsNameTheColliderInsideABody) {
    GameObject* car = object("car", {0, 0, -10});
    body(car, true);
    GameObject* front = object("front", {0, 0, -8.5f}, car);
    box(front, {2, 2, 1});
    GameObject* back = object("back", {0, 0, -11.5f}, car);
    box(back, {2, 2, 1});
    back->setLayer(4);
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.gameObject(), front);
    EXPECT_EQ(hit.rigidBody, car->getComponent<RigidBody>());
    ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, -1}, hit, 100, bit(4)));
    EXPECT_EQ(hit.gameObject(), back);
    EXPECT_NEAR(hit.distance, 11.0f, 1e-3f);
}

TEST_F(PhysicsTest, OverlapSphereFindsEveryColliderTouchingTheSphere) {
    GameObject* a = object("a", {2, 0, 0});
    sphere(a, 0.5f);
    GameObject* b = object("b", {0, 3.9f, 0});
    box(b, {1, 2, 1});  // bottom at 2.9
    GameObject* c = object("c", {0, 0, -3.5f});
    box(c, {1, 1, 1}, true);
    c->setLayer(5);
    GameObject* d = object("d", {0, 0, 4.0f});
    sphere(d, 0.5f);  // nearest point at 3.5: outside a radius of 3
    std::vector<Collider*> found;
    auto names = [&] {
        std::vector<std::string> n;
        for (Collider* col : found) n.push_back(col->gameObject().name());
        std::sort(n.begin(), n.end());
        return n;
    };
    EXPECT_EQ(world.overlapSphere({0, 0, 0}, 3.0f, found), 3u);
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "c"}));
    world.overlapSphere({0, 0, 0}, 3.0f, found, kAllLayers, QueryTriggers::Ignore);
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b"}));
    world.overlapSphere({0, 0, 0}, 3.0f, found, bit(5));
    EXPECT_EQ(names(), (std::vector<std::string>{"c"}));
    EXPECT_EQ(world.overlapSphere({0, 0, 0}, 0.0f, found), 0u);
}

// Without a world, the facade says so and finds nothing.
TEST(PhysicsFacade, WithoutAWorldQueriesLogAndFindNothing) {
    Log::setQuiet(true);
    Log::clearRecent();
    {
        Engine e;
        RaycastHit hit;
        EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
        EXPECT_TRUE(Log::contains("PHYSICS: no physics world is attached; raycast finds nothing"));
    }
    Log::setQuiet(false);
}

// Two layers made never to meet: no contact and no trigger between them, either
// way round; other layers still meet both, and setting the pair back restores it.
TEST_F(PhysicsTest, LayersMadeNeverToMeetPassThroughEachOther) {
    GameObject* wall = object("wall", {0, 0, -10});
    box(wall, {4, 4, 1});
    wall->setLayer(11);
    ContactLog& wallLog = log(wall);
    GameObject* zone = object("zone", {0, 0, -20});
    box(zone, {4, 4, 4}, true);
    zone->setLayer(11);
    ContactLog& zoneLog = log(zone);
    GameObject* shot = object("shot", {0, 0, 0});
    sphere(shot, 0.25f);
    RigidBody& rb = body(shot);
    shot->setLayer(10);

    world.ignoreLayerCollision(11, 10);
    EXPECT_FALSE(world.layersCollide(10, 11));
    EXPECT_FALSE(world.layersCollide(11, 10));
    EXPECT_TRUE(world.layersCollide(10, 10));
    rb.setVelocity({0, 0, -20});
    frames(75);
    EXPECT_TRUE(wallLog.events.empty());
    EXPECT_TRUE(zoneLog.events.empty());
    EXPECT_LT(shot->transform().position().z, -25.0f) << "through the wall and the zone";
    EXPECT_NEAR(rb.velocity().z, -20.0f, 1e-3f);

    // The shot again from the start, on the given layer, for 30 frames.
    auto shootAgain = [&](int layer) {
        shot->setActive(false);
        shot->setLayer(layer);
        shot->transform().setPosition({0, 0, 0});
        shot->setActive(true);
        rb.setVelocity({0, 0, -20});
        frames(30);
    };
    // On another layer the same shot hits the wall.
    shootAgain(0);
    EXPECT_EQ(wallLog.count("hit:shot"), 1);

    // Set back, the layers meet again.
    world.ignoreLayerCollision(10, 11, false);
    EXPECT_TRUE(world.layersCollide(11, 10));
    shootAgain(10);
    EXPECT_EQ(wallLog.count("hit:shot"), 2);

    // A layer out of range changes nothing and says so.
    world.ignoreLayerCollision(3, 32);
    EXPECT_TRUE(Log::contains("PHYSICS: layers 3 and 32 out of range"));
    EXPECT_TRUE(world.layersCollide(3, 31));
}
