// The keyframe scheduler's frame update with 200 running keyframes of the
// common kinds (rate and eased moves, rotations, scales, swings, sequences,
// simultaneous groups, timed starts, sleeps): cost per frame and heap
// allocations per frame, which must be none.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocCounter.h"
#include "animation/Animate.h"
#include "animation/MoveToKeyFrame.h"
#include "animation/SequenceKeyFrame.h"
#include "animation/SimultaneousKeyFrame.h"
#include "animation/SleepKeyFrame.h"
#include "animation/TimeKeyFrame.h"
#include "app/Registration.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace gr;

namespace {

constexpr int kKeyframes = 200;
constexpr float kSlow = 1e-5f;       // rate: none of them arrives during the run
constexpr float kLong = 1.0e6f;      // eased duration in seconds, for the same reason

void startMix(Animate& a, Engine& engine) {
    for (int i = 0; i < kKeyframes; ++i) {
        Transform& t = engine.createObject("animated")->transform();
        const glm::vec3 dst(static_cast<float>(i), 1.0f, 2.0f);
        switch (i % 8) {
            case 0: a.MoveTo(i, t, dst, kSlow); break;
            case 1: a.MoveTo(i, t, dst, kLong, 0.0f, Ease::EaseInOutElastic); break;
            case 2: a.RotateTo(i, t, glm::angleAxis(1.0f, glm::vec3(0, 1, 0)), kSlow); break;
            case 3: a.ScaleTo(i, t, glm::vec3(3.0f), kLong, 0.0f, Ease::EaseOutBounce); break;
            case 4: a.RotateAroundLerp(i, t, glm::vec3(0), glm::vec3(0, 0, 1), 90.0f, kSlow); break;
            case 5:
                a.PlaySequence(i, {std::make_shared<MoveToKeyFrame>(i, t, dst, kSlow), std::make_shared<SleepKeyFrame>(i, 1.0f)});
                break;
            case 6:
                a.StartKeyFrame(std::make_shared<SimultaneousKeyFrame>(
                    i, std::vector<Animate::KeyFrame>{std::make_shared<MoveToKeyFrame>(i, t, dst, kSlow),
                                                      std::make_shared<SleepKeyFrame>(i, kLong)}));
                break;
            case 7: a.PlayTimeKeyFrame(i, 0.05f, std::make_shared<MoveToKeyFrame>(i, t, dst, kSlow)); break;
        }
    }
}

void BM_AnimateFrameUpdate(benchmark::State& state) {
    registerAllComponents(TypeRegistry::global());
    Log::setQuiet(true);
    Engine engine;
    Animate& a = engine.createObject("Animate")->addComponent<Animate>();
    engine.runFrame(1.0 / 60.0);
    startMix(a, engine);
    for (int i = 0; i < 10; ++i) engine.runFrame(1.0 / 60.0);  // warm-up: timed starts have started
    if (a.Animations.size() != static_cast<std::size_t>(kKeyframes)) state.SkipWithError("keyframes completed early");

    std::uint64_t frames = 0;
    std::uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        a.onUpdate();  // the scheduler's walk: every keyframe's Update
        ++frames;
    }
    std::uint64_t allocations = bench::allocationCount() - before;
    state.counters["keyframes"] = static_cast<double>(a.Animations.size());
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["allocs_total"] = static_cast<double>(allocations);
    state.SetItemsProcessed(static_cast<std::int64_t>(frames) * kKeyframes);
}
BENCHMARK(BM_AnimateFrameUpdate);

// The same keyframes inside whole engine frames (clocks, the update list, the
// scheduler's walk, end of frame).
void BM_AnimateInEngineFrames(benchmark::State& state) {
    registerAllComponents(TypeRegistry::global());
    Log::setQuiet(true);
    Engine engine;
    Animate& a = engine.createObject("Animate")->addComponent<Animate>();
    engine.runFrame(1.0 / 60.0);
    startMix(a, engine);
    for (int i = 0; i < 10; ++i) engine.runFrame(1.0 / 60.0);

    std::uint64_t frames = 0;
    std::uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        engine.runFrame(1.0 / 60.0);
        ++frames;
    }
    std::uint64_t allocations = bench::allocationCount() - before;
    state.counters["keyframes"] = static_cast<double>(a.Animations.size());
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_AnimateInEngineFrames);

}  // namespace

BENCHMARK_MAIN();
