/*
 * Builds a small physics scene for a test and records what happens in it. A test places objects
 * with the helpers, gives them colliders, bodies and a ContactLog, advances time with frames, then
 * reads transforms, the returned component references or the recorded strings. The component types
 * are registered in the global registry while the engine's definition is being made, so they are
 * known before the engine exists.
 */
#pragma once
// A real engine with a real Bullet world, stepped one physics step per frame,
// plus a component that writes down every contact it hears.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace gr::test {

// Hears contacts: "enter:<other object>", "exit:<other>", "hit:<other>".
struct ContactLog : Component {
    std::vector<std::string> events;
    // Holds solid collisions alone, so its indices do not line up with events, where trigger
    // entries are mixed in.
    std::vector<Collision> hits;
    void onTriggerEnter(Collider& other) override { events.push_back("enter:" + other.gameObject().name()); }
    void onTriggerExit(Collider& other) override { events.push_back("exit:" + other.gameObject().name()); }
    void onCollisionEnter(const Collision& c) override {
        events.push_back("hit:" + c.gameObject->name());
        hits.push_back(c);
    }
    int count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;  // one engine physics step per frame

    PhysicsWorld world;  // declared first: it outlives the engine
    Engine engine;

    PhysicsTest() : engine(makeDef()) { engine.setPhysics(&world); }

    static EngineDef makeDef() {
        registerPhysicsComponents(TypeRegistry::global());
        TypeRegistry::global().add<ContactLog>("ContactLog");
        return defaultEngineDef();
    }

    void SetUp() override {
        // Clearing the recent lines keeps Log::contains from matching a message left by an earlier
        // test.
        Log::setQuiet(true);
        Log::clearRecent();
    }
    void TearDown() override { Log::setQuiet(false); }

    void frames(int n, float dt = kStep) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }

    // The position is in world space even under a parent: a child given z = -8.5 below a car at
    // -10 sits at -8.5, not -18.5.
    GameObject* object(const std::string& name, const glm::vec3& at, GameObject* parent = nullptr) {
        GameObject* o = engine.createObject(name, parent);
        o->transform().setPosition(at);
        return o;
    }
    BoxCollider& box(GameObject* o, const glm::vec3& size, bool trigger = false) {
        auto& b = o->addComponent<BoxCollider>();
        b.setSize(size);
        b.setTrigger(trigger);
        return b;
    }
    SphereCollider& sphere(GameObject* o, float radius, bool trigger = false) {
        auto& s = o->addComponent<SphereCollider>();
        s.setRadius(radius);
        s.setTrigger(trigger);
        return s;
    }
    // By default a body is dynamic and weightless, so its velocity changes through what the test
    // does to it.
    RigidBody& body(GameObject* o, bool kinematic = false, bool gravity = false, float mass = 1.0f) {
        auto& b = o->addComponent<RigidBody>();
        b.setKinematic(kinematic);
        b.setUseGravity(gravity);
        b.setMass(mass);
        return b;
    }
    ContactLog& log(GameObject* o) { return o->addComponent<ContactLog>(); }
};

}  // namespace gr::test
