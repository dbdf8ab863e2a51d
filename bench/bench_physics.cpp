// One physics step of a run-sized world: 500 colliders along 1.5 km of road
// (road patches and obstacles static, traffic and the truck kinematic and
// moved by code, 20 trigger pickups, 50 dynamic projectiles fired ahead of
// the truck at 300 m/s and fired again when they are 200 m out). Reports the
// median step (sync, Bullet step, contact gathering and dispatch) and heap
// allocations per step after warm-up (Bullet's memory pool draws from the
// counted operator new, so Bullet's heap use shows too).
//
// The second case recycles the projectiles through their pool (deactivate,
// place, activate) the way the game's guns do, to show what joining and
// leaving the world costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "AllocCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

using namespace gr;

namespace {

constexpr int kRoadPatches = 20;
constexpr int kObstacles = 379;
constexpr int kTriggers = 20;
constexpr int kTraffic = 30;
constexpr int kProjectiles = 50;  // + the truck: 500 colliders
constexpr float kStep = 0.02f;
constexpr float kProjectileSpeed = 300.0f;
constexpr float kProjectileRange = 200.0f;
constexpr int kWarmupSteps = 300;

// Contact listeners that do a little bookkeeping, as game components would.
struct Counter : Component {
    int triggers = 0;
    int hits = 0;
    void onTriggerEnter(Collider&) override { ++triggers; }
    void onTriggerExit(Collider&) override { --triggers; }
    void onCollisionEnter(const Collision& c) override { hits += c.contactCount; }
};

struct Road {
    PhysicsWorld world;
    Engine engine;
    GameObject* truck = nullptr;
    std::vector<GameObject*> traffic;
    std::vector<GameObject*> projectiles;
    std::vector<RigidBody*> bodies;
    int colliders = 0;
    float truckZ = 0.0f;

    Road() {
        engine.setPhysics(&world);
        Random& rnd = engine.random();
        auto place = [&](const char* name, glm::vec3 at) {
            GameObject* o = engine.createObject(name);
            o->transform().setPosition(at);
            return o;
        };
        for (int i = 0; i < kRoadPatches; ++i) {
            GameObject* o = place("road", {0, -0.5f, -75.0f * i});
            o->addComponent<BoxCollider>().setSize({16, 1, 75});
            ++colliders;
        }
        for (int i = 0; i < kObstacles; ++i) {
            GameObject* o = place("obstacle", {rnd.range(-6.5f, 6.5f), 0.75f, -20.0f - rnd.range(0.0f, 1480.0f)});
            if (i % 3 == 0)
                o->addComponent<SphereCollider>().setRadius(0.75f);
            else
                o->addComponent<BoxCollider>().setSize({1.5f, 1.5f, 1.5f});
            ++colliders;
        }
        for (int i = 0; i < kTriggers; ++i) {
            GameObject* o = place("cash", {rnd.range(-6.5f, 6.5f), 1.0f, -30.0f - 70.0f * i});
            auto& b = o->addComponent<BoxCollider>();
            b.setSize({2, 2, 2});
            b.setTrigger(true);
            o->addComponent<Counter>();
            ++colliders;
        }
        for (int i = 0; i < kTraffic; ++i) {
            GameObject* o = place("traffic", {rnd.range(-6.0f, 6.0f), 1.0f, -60.0f - 48.0f * i});
            o->addComponent<BoxCollider>().setSize({2, 1.5f, 4});
            o->addComponent<RigidBody>().setKinematic(true);
            o->addComponent<Counter>();
            traffic.push_back(o);
            ++colliders;
        }
        truck = place("playertruck", {0, 1.5f, 0});
        auto& tb = truck->addComponent<BoxCollider>();
        tb.setSize({3, 2, 5});
        tb.setTrigger(true);
        truck->addComponent<RigidBody>().setKinematic(true);
        truck->addComponent<Counter>();
        ++colliders;
        for (int i = 0; i < kProjectiles; ++i) {
            GameObject* o = place("playerbullet", {0, -100.0f - 2.0f * i, 0});
            o->addComponent<SphereCollider>().setRadius(0.25f);
            auto& rb = o->addComponent<RigidBody>();
            rb.setUseGravity(false);
            rb.setMass(1.0f);
            rb.freezeRotation(true);
            o->addComponent<Counter>();
            projectiles.push_back(o);
            bodies.push_back(&rb);
            ++colliders;
        }
        // Stagger the first shots over the range so firing is spread evenly.
        for (int i = 0; i < kProjectiles; ++i) fire(i, kProjectileRange * i / kProjectiles);
    }

    void fire(int i, float ahead) {
        float lane = -4.5f + 9.0f * static_cast<float>(i % 10) / 9.0f;
        projectiles[static_cast<std::size_t>(i)]->transform().setPosition({lane, 1.0f, truckZ - 3.0f - ahead});
        bodies[static_cast<std::size_t>(i)]->setVelocity({0, 0, -kProjectileSpeed});
    }

    // What the game's code does between steps: the truck and the traffic move by
    // translation, spent projectiles are fired again.
    void drive(bool viaPool) {
        truckZ -= 80.0f * kStep;
        if (truckZ < -1400.0f) truckZ = 0.0f;  // back to the start of the road: the scene is a loop
        truck->transform().setPosition({0, 1.5f, truckZ});
        for (GameObject* t : traffic) {
            glm::vec3 p = t->transform().position();
            p.z += 60.0f * kStep;
            if (p.z > truckZ + 20.0f) p.z = truckZ - 1400.0f + (p.z - truckZ - 20.0f);
            t->transform().setPosition(p);
        }
        for (int i = 0; i < kProjectiles; ++i) {
            GameObject* o = projectiles[static_cast<std::size_t>(i)];
            glm::vec3 p = o->transform().position();
            if (p.z < truckZ - kProjectileRange || p.z > truckZ + 50.0f || std::abs(p.x) > 50.0f || p.y < -50.0f) {
                if (viaPool) {
                    o->setActive(false);
                    o->setActive(true);
                }
                fire(i, 0.0f);
            }
        }
    }

    void step() {
        world.step(kStep);
        world.dispatchContacts();
    }
};

void runSteps(benchmark::State& state, bool viaPool) {
    registerPhysicsComponents(TypeRegistry::global());
    TypeRegistry::global().add<Counter>("BenchContactCounter");
    Log::setQuiet(true);
    {
        Road road;
        for (int i = 0; i < kWarmupSteps; ++i) {
            road.drive(viaPool);
            road.step();
        }
        std::vector<double> micros;
        micros.reserve(1 << 20);
        std::uint64_t steps = 0;
        std::uint64_t before = bench::allocationCount();
        for (auto _ : state) {
            road.drive(viaPool);
            auto t0 = std::chrono::steady_clock::now();
            road.step();
            auto t1 = std::chrono::steady_clock::now();
            if (micros.size() < micros.capacity()) micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            ++steps;
        }
        std::uint64_t allocations = bench::allocationCount() - before;
        std::sort(micros.begin(), micros.end());
        state.counters["colliders"] = road.colliders;
        state.counters["median_step_us"] = micros.empty() ? 0.0 : micros[micros.size() / 2];
        state.counters["p99_step_us"] = micros.empty() ? 0.0 : micros[micros.size() * 99 / 100];
        state.counters["allocs_per_step"] = steps ? static_cast<double>(allocations) / static_cast<double>(steps) : 0.0;
        state.counters["touching_pairs"] = static_cast<double>(road.world.contacts().touchingCount());
    }
}

void BM_PhysicsStep(benchmark::State& state) { runSteps(state, false); }
void BM_PhysicsStepWithPoolRecycling(benchmark::State& state) { runSteps(state, true); }

}  // namespace

BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_PhysicsStepWithPoolRecycling)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

BENCHMARK_MAIN();
