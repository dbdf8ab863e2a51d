// The touch dispatcher in steady state: six fingers landing on, sliding over
// and lifting from a 4 x 4 grid of touchable buttons, every frame some going
// down, some moving, some held and some lifting, each event heard by a
// listener, and every third finger taken into a multi-touch group that ends
// when it lifts. Reports time per frame (input poll, hit tests, dispatch) and
// heap allocations per frame and per touch after warm-up, for the bounds path
// alone and with the physics ray on (where Bullet's ray test may allocate).
// The last case times the default hit test alone, for 16 and 64 clients.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "app/Registration.h"
#include "input/DragObserver.h"
#include "input/ObserverCollider.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/window/Backend.h"

using namespace gr;

namespace {

constexpr int kGrid = 4;           // buttons per row and column
constexpr float kCell = 200.0f;    // pixels between button centres
constexpr int kFingers = 6;
constexpr int kLifeFrames = 8;     // down, five moves, held still, up
constexpr int kWarmupFrames = 240;

struct Scene {
    PhysicsWorld world;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Backend> backend;
    DragObserver* observer = nullptr;
    std::uint64_t heard = 0;
    std::uint64_t physicsDowns = 0;  // touch-downs whose collider the physics ray found
    std::uint64_t groupCalls = 0;
    int frame = 0;
    int lives[kFingers] = {};

    Scene(int buttons, bool physics) {
        registerAllComponents(TypeRegistry::global());
        Log::setQuiet(true);
        Input::get().reset();
        engine = std::make_unique<Engine>();
        engine->setPhysics(&world);
        backend = makeHeadlessBackend();
        std::string error;
        backend->open(BackendDef{}, error);
        backend->attach(*engine);

        GameObject* camObj = engine->createObject("TouchCam");
        camObj->transform().setPosition({640, 360, -100});
        Camera& cam = camObj->addComponent<Camera>();
        cam.setOrthographic(true);
        cam.setOrthographicSize(360);

        GameObject* o = engine->createObject("DragObserver");
        observer = &o->addComponent<DragObserver>();
        observer->Cam = &cam;
        observer->UsePhysics = physics;
        observer->DispatchDelegate = [this] { formGroup(); };

        for (int i = 0; i < buttons; ++i) {
            GameObject* b = engine->createObject("btn" + std::to_string(i));
            int cell = i % (kGrid * kGrid);
            b->transform().setPosition({240.0f + kCell * static_cast<float>(cell % kGrid), 60.0f + 160.0f * static_cast<float>(cell / kGrid),
                                        static_cast<float>(i / (kGrid * kGrid))});
            auto& c = b->addComponent<ObserverCollider>();
            c.ColliderSize = {150, 120, 0};
            if (physics && i < kGrid * kGrid) b->addComponent<BoxCollider>().setSize({150, 120, 10});
            c.TouchDown.subscribe([this](ObserverTouch& t) {
                ++heard;
                physicsDowns += t.IsPhysics ? 1 : 0;
            });
            c.TouchUp.subscribe([this](ObserverTouch&) { ++heard; });
            c.BeginMove.subscribe([this](ObserverTouch&) { ++heard; });
            c.Moving.subscribe([this](ObserverTouch&) { ++heard; });
            c.EndMove.subscribe([this](ObserverTouch&) { ++heard; });
        }
        observer->NCTouchDown.subscribe([this](ObserverTouch&) { ++heard; });
        observer->NCTouchUp.subscribe([this](ObserverTouch&) { ++heard; });
        observer->NCMoving.subscribe([this](ObserverTouch&) { ++heard; });
        engine->runFrame(1.0 / 60);  // first frames: the buttons register
    }
    ~Scene() {
        backend->detach(*engine);
        engine.reset();
        Input::get().reset();
    }

    // Every third new touch becomes a one-member group that ends itself when the finger lifts.
    void formGroup() {
        int t = observer->GetFirstNonMultiTouch();
        for (int i = t; i >= 0; i = observer->GetNextNonMultiTouch(i))
            if (observer->Touches[static_cast<std::size_t>(i)].CurrentState == FingerState::FingerDown && i % 3 == 0) t = i;
        if (t < 0 || t % 3 != 0) return;
        const int members[] = {t};
        ObserverMultiTouch* g = observer->CreateMultiTouch(members);
        if (!g) return;
        g->TouchDelegate = [this](ObserverMultiTouch& group) {
            ++groupCalls;
            if (group.ModifiedTouch().CurrentState == FingerState::Ended) observer->EndMultiTouch(group);
        };
    }

    // One frame of fingers: each one lives kLifeFrames frames, staggered, at a new place each life.
    void step() {
        for (int f = 0; f < kFingers; ++f) {
            int phase = (frame + f * 3) % kLifeFrames;
            int id = f * 100000 + lives[f];
            float x = 240.0f + 137.0f * static_cast<float>((lives[f] * 7 + f) % 9);
            float y = 60.0f + 71.0f * static_cast<float>((lives[f] * 5 + f) % 9);
            glm::vec2 at{x + 9.0f * static_cast<float>(phase), y};
            if (phase == 0) Input::get().feedTouch(id, at, true, false);
            else if (phase <= 5) Input::get().feedTouch(id, at, false, false);
            else if (phase == 7) {
                Input::get().feedTouch(id, at, false, true);
                ++lives[f];
            }
        }
        engine->runFrame(1.0 / 60);
        ++frame;
    }
};

void runFrames(benchmark::State& state, bool physics) {
    Scene scene(kGrid * kGrid, physics);
    for (int i = 0; i < kWarmupFrames; ++i) scene.step();
    std::uint64_t frames = 0, touches = 0;
    const std::uint64_t heardBefore = scene.heard, physicsBefore = scene.physicsDowns, before = bench::allocationCount();
    for (auto _ : state) {
        scene.step();
        ++frames;
        touches += static_cast<std::uint64_t>(Input::get().touchCount());
    }
    const std::uint64_t allocations = bench::allocationCount() - before;
    state.counters["touches_per_frame"] = frames ? static_cast<double>(touches) / static_cast<double>(frames) : 0.0;
    state.counters["events_per_frame"] = frames ? static_cast<double>(scene.heard - heardBefore) / static_cast<double>(frames) : 0.0;
    state.counters["physics_downs_per_frame"] =
        frames ? static_cast<double>(scene.physicsDowns - physicsBefore) / static_cast<double>(frames) : 0.0;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["allocs_per_touch"] = touches ? static_cast<double>(allocations) / static_cast<double>(touches) : 0.0;
}

void BM_TouchFrameBounds(benchmark::State& state) { runFrames(state, false); }
void BM_TouchFramePhysics(benchmark::State& state) { runFrames(state, true); }

void BM_DefaultHitTest(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), false);
    std::uint64_t tests = 0, hits = 0;
    const std::uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        glm::vec3 p{240.0f + static_cast<float>(tests % 800), 60.0f + static_cast<float>((tests * 7) % 600), 0.0f};
        hits += scene.observer->DefaultHitTest(p) ? 1 : 0;
        ++tests;
    }
    state.counters["hit_ratio"] = tests ? static_cast<double>(hits) / static_cast<double>(tests) : 0.0;
    state.counters["allocs_per_test"] = tests ? static_cast<double>(bench::allocationCount() - before) / static_cast<double>(tests) : 0.0;
}

}  // namespace

BENCHMARK(BM_TouchFrameBounds)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_TouchFramePhysics)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_DefaultHitTest)->Arg(16)->Arg(64)->Unit(benchmark::kNanosecond)->MinTime(0.5);

BENCHMARK_MAIN();
