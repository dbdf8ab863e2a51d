// The frame loop with 2,000 objects carrying components: cost per frame and per
// component update, and heap allocations per frame in steady state; a message
// send and a delayed call firing, which must allocate nothing.
#include <benchmark/benchmark.h>

#include <cmath>

#include "AllocCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace gr;

namespace {

// A component that does a little real work every frame: it moves and turns its object.
struct Spinner : Component {
    // Units per second towards negative z; onUpdate scales it by the frame's deltaTime.
    float speed = 1.0f;
    int messages = 0;
    void onUpdate() override {
        Transform& t = transform();
        float dt = gameObject().engine().time().deltaTime;
        t.setLocalPosition(t.localPosition() + glm::vec3(0.0f, 0.0f, -speed * dt));
        t.rotate(glm::vec3(0.0f, 30.0f * dt, 0.0f));
    }
    // Reached by its registered name through sendMessage; the count gives the call a visible
    // effect.
    void Hit() { ++messages; }
    void Tick() { ++messages; }
};

struct Follower : Component {
    // Null for the first object BM_FrameLoop creates, so its late update does nothing.
    ObjectRef target;
    void onLateUpdate() override {
        if (GameObject* t = target.get()) transform().setPosition(t->transform().position() + glm::vec3(0, 2, 5));
    }
};

// The strings given to method() are the names that sendMessage and invoke use below. Each
// benchmark calls this itself, so it also works when a filter runs it alone.
void registerTypes() {
    TypeRegistry::global().add<Spinner>("BenchSpinner").method("Hit", &Spinner::Hit).method("Tick", &Spinner::Tick);
    TypeRegistry::global().add<Follower>("BenchFollower");
}

constexpr int kObjects = 2000;
// One Spinner and one Follower; it must match what BM_FrameLoop attaches, because the time per
// update is divided by it.
constexpr int kComponentsPerObject = 2;

void BM_FrameLoop(benchmark::State& state) {
    registerTypes();
    Log::setQuiet(true);
    Engine engine;
    GameObject* first = nullptr;
    for (int i = 0; i < kObjects; ++i) {
        GameObject* o = engine.createObject("obj");
        // Speeds cycle through 1 to 7: object 6 gets 7 and object 7 gets 1 again, so the objects
        // drift apart.
        o->addComponent<Spinner>().speed = 1.0f + static_cast<float>(i % 7);
        o->addComponent<Follower>().target = first;
        // Set after the Follower got its target, so object 0 follows nothing and the other 1,999
        // all follow object 0.
        if (!first) first = o;
    }
    for (int i = 0; i < 10; ++i) engine.runFrame(1.0f / 60.0f);  // warm-up: first frames, tables at size

    std::uint64_t frames = 0;
    // Read after the warm-up, so building the scene and the first frames stay out of the count.
    std::uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        engine.runFrame(1.0f / 60.0f);
        ++frames;
    }
    std::uint64_t allocs = bench::allocationCount() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    // Rate with invert yields elapsed time divided by the count, in seconds: a 400 microsecond
    // frame over 4,000 updates gives 100 nanoseconds.
    state.counters["ns_per_component_update"] = benchmark::Counter(
        static_cast<double>(frames) * kObjects * kComponentsPerObject, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);

void BM_SendMessage(benchmark::State& state) {
    registerTypes();
    Log::setQuiet(true);
    Engine engine;
    GameObject* o = engine.createObject("target");
    o->addComponent<Spinner>();
    o->sendMessage("Hit");  // warm
    std::uint64_t before = bench::allocationCount();
    std::uint64_t n = 0;
    for (auto _ : state) {
        // DoNotOptimize keeps the result in use, so the compiler can't discard it.
        benchmark::DoNotOptimize(o->sendMessage("Hit"));
        ++n;
    }
    state.counters["allocs_per_send"] = static_cast<double>(bench::allocationCount() - before) / static_cast<double>(n);
}
BENCHMARK(BM_SendMessage);

void BM_DelayedCall(benchmark::State& state) {
    registerTypes();
    Log::setQuiet(true);
    Engine engine;
    GameObject* o = engine.createObject("target");
    Spinner& s = o->addComponent<Spinner>();
    engine.runFrame(1.0f / 60.0f);
    // This call and the frame after it run before the count is read, so first-use growth isn't
    // charged to the loop.
    s.invoke("Tick", 0.0f);  // warm the call table
    engine.runFrame(1.0f / 60.0f);
    std::uint64_t before = bench::allocationCount();
    std::uint64_t n = 0;
    for (auto _ : state) {
        s.invoke("Tick", 0.0f);
        // The timing and the allocation count cover this whole frame as well as the invoke.
        engine.runFrame(1.0f / 60.0f);  // fires it
        ++n;
    }
    state.counters["allocs_per_call"] = static_cast<double>(bench::allocationCount() - before) / static_cast<double>(n);
    // Guards against timing frames in which nothing fired. The warm-up Tick is in messages too, so
    // n loop calls that all fire leave n + 1.
    if (s.messages < static_cast<int>(n)) state.SkipWithError("delayed calls did not fire");
}
BENCHMARK(BM_DelayedCall);

}  // namespace

BENCHMARK_MAIN();
