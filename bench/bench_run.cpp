// Ten minutes of the real Gameplay scene in demo mode, headless, at a fixed
// 1/60 s frame: how many simulated seconds one wall second buys, the mean and
// 99th-percentile cost of a frame, and the heap allocations per frame once the
// run has warmed up (pools filled, every template of the run seen once).
// Levels 1 and 4: the jungle with its police cars and traffic, and the
// robbers' road with helicopters and sentry guns. When the truck dies the demo
// plays again after a few seconds, as the attract screen would; the game-over
// seconds and a new run's first seconds (a scene load) are counted apart.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "AllocCounter.h"
#include "HeadlessRun.h"
#include "app/Registration.h"
#include "combat/CombatStats.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformInfo.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "run/carscript.h"

using namespace gr;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kRunSeconds = 600.0;     // ten minutes of play
constexpr double kWarmUpSeconds = 120.0;  // allocations are counted after this
constexpr double kRestartAfter = 3.0;     // seconds of the game-over screen before the demo plays again
constexpr double kRunWarmUp = kWarmUpSeconds;  // a new run (a scene load) warms up as the first did: counted apart

void BM_DemoRun(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    registerAllComponents(TypeRegistry::global());
    Log::setQuiet(true);
    std::filesystem::path data = std::filesystem::temp_directory_path() / ("gunroad-bench-run-" + std::to_string(std::random_device{}()));

    for (auto _ : state) {
        std::vector<double> frameCost;
        std::uint64_t steadyAllocs = 0, steadyFrames = 0, framesWithAllocs = 0, worstFrameAllocs = 0;
        std::uint64_t creationFrames = 0, allocsElsewhere = 0;  // frames that create or destroy objects, and the allocations of all others
        std::uint64_t restartAllocs = 0, runs = 1;
        double cash = 0.0, metres = 0.0, destroyed = 0.0;
        double wall = 0.0;
        {
            bench::HeadlessRun run(data, 11, level, true);
            Engine& engine = run.engine();
            if (!run.load()) {
                state.SkipWithError("the Gameplay scene did not load");
                break;
            }
            const bool traceSteady = std::getenv("GUNROAD_TRACE_ALLOCS") != nullptr;  // call stacks of steady-state allocations
            const auto frames = static_cast<std::size_t>(kRunSeconds / kFrame);
            double overAt = -1.0, runStartedAt = 0.0;
            // A frame counts once the warm-up is over, unless it is on the game-over screen or in
            // a restarted run's own warm-up (a scene load): those are counted apart.
            auto steady = [&](double t) {
                const bool settling = overAt >= 0.0 || (runs > 1 && t - runStartedAt < kRunWarmUp);
                return t >= kWarmUpSeconds && !settling;
            };
            frameCost.reserve(frames);
            for (std::size_t f = 0; f < frames; ++f) {
                if (traceSteady) bench::traceAllocations(steady(engine.time().time));
                std::size_t objects0 = engine.objectCount();
                std::uint64_t a0 = bench::allocationCount();
                auto t0 = std::chrono::steady_clock::now();
                Input::get().beginFrame();  // the backend's part: the bot's taps on the fire buttons become input
                engine.runFrame(kFrame);
                auto t1 = std::chrono::steady_clock::now();
                std::uint64_t a = bench::allocationCount() - a0;
                bench::traceAllocations(false);
                const bool created = engine.objectCount() != objects0;
                double cost = std::chrono::duration<double>(t1 - t0).count();
                frameCost.push_back(cost);
                wall += cost;
                const double now = engine.time().time;
                const bool counted = steady(now);  // by the state before this frame's game over or restart
                if (carscript::isGameOver && overAt < 0.0) overAt = now;
                if (overAt >= 0.0 && now - overAt >= kRestartAfter) {
                    cash += carscript::collectedPoints;
                    metres += carscript::runDistance;
                    destroyed += CombatStats::enemiesDestroyed;
                    carscript::resetStatics();
                    engine.loadScene("Gameplay");  // at the end of the next frame, as the HUD's restart does
                    overAt = -1.0;
                    runStartedAt = now;
                    ++runs;
                }
                if (now >= kWarmUpSeconds && !counted) {
                    restartAllocs += a;
                } else if (counted) {
                    steadyAllocs += a;
                    ++steadyFrames;
                    framesWithAllocs += a > 0;
                    worstFrameAllocs = std::max(worstFrameAllocs, a);
                    creationFrames += created;
                    if (!created) allocsElsewhere += a;
                }
            }
            state.counters["cash"] = cash + carscript::collectedPoints;
            state.counters["metres"] = metres + carscript::runDistance;
            state.counters["runs"] = static_cast<double>(runs);
            state.counters["enemiesDestroyed"] = destroyed + CombatStats::enemiesDestroyed;
            state.counters["allocsAroundRestarts"] = static_cast<double>(restartAllocs);
        }
        std::vector<double> sorted = frameCost;
        std::sort(sorted.begin(), sorted.end());
        double mean = wall / static_cast<double>(frameCost.size());
        double p99 = sorted[static_cast<std::size_t>(0.99 * static_cast<double>(sorted.size() - 1))];
        state.counters["simSecondsPerWallSecond"] = kRunSeconds / wall;
        state.counters["frameMeanMicros"] = mean * 1e6;
        state.counters["frameP99Micros"] = p99 * 1e6;
        state.counters["allocsPerFrame"] = static_cast<double>(steadyAllocs) / static_cast<double>(std::max<std::uint64_t>(steadyFrames, 1));
        state.counters["framesWithAllocs"] = static_cast<double>(framesWithAllocs);
        state.counters["worstFrameAllocs"] = static_cast<double>(worstFrameAllocs);
        state.counters["steadyFrames"] = static_cast<double>(steadyFrames);
        state.counters["framesCreatingObjects"] = static_cast<double>(creationFrames);
        state.counters["allocsInOtherFrames"] = static_cast<double>(allocsElsewhere);
        state.SetIterationTime(wall);
    }
    PlatformInfo::setBot(false);
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}

BENCHMARK(BM_DemoRun)->Arg(1)->Arg(4)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
