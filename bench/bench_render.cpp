// A road scene of 300 renderers plus the HUD, drawn at 1280 x 720 in a real
// window: frame time (median and 99th percentile, including the swap) and heap
// allocations per frame in steady state, with the 3D drawn at render scales
// 1, 0.75 and 0.5 and in auto (the scale following the frame time against a
// budget of 1/120 s; "scale" is where it settled, "scale_changes" how often it
// moved while measured). With overlap:1, the game's way, a window without depth buffer (two to eight
// processors, or a fixed scale below 1) shows a frame once the next frame's 3D has gone to the rasteriser;
// overlap:0 shows each frame at once, to compare. Needs a display; with Mesa's software renderer on two cores:
//   LIBGL_ALWAYS_SOFTWARE=1 taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24" build/default/bench/bench_render
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "app/Registration.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderScale.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "platform/window/Backend.h"

using namespace gr;

namespace {

constexpr int kRenderers = 300;
const int kWarmupFrames = std::getenv("GUNROAD_BENCH_FRAMES") ? 10 : 60;
constexpr int kAutoWarmupFrames = 360;  // auto finds its scale first: three seconds at 120 frames a second
constexpr double kAutoBudget = 1.0 / 120.0;
constexpr float kSpeed = 0.5f;         // metres the camera moves a frame (30 m/s at 60 frames a second)
constexpr float kLoopLength = 120.0f;  // the camera drives this far, then starts over

GameObject* addMesh(Engine& e, GameObject* parent, const char* name, const char* mesh, const char* material, glm::vec3 pos,
                    glm::vec3 scale = glm::vec3(1.0f), float yaw = 0.0f) {
    GameObject* o = e.createObject(name, parent);
    o->transform().setLocalPosition(pos);
    o->transform().setLocalScale(scale);
    o->transform().setLocalEulerAngles({0, yaw, 0});
    o->addComponent<MeshFilter>().setMesh(RenderAssets::mesh(mesh));
    o->addComponent<MeshRenderer>().setSharedMaterial(RenderAssets::material(material));
    return o;
}

double processCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// One measured frame; a function of its own so a profiler can count just these
// (valgrind --tool=callgrind --toggle-collect='*measuredFrame*', with LP_NUM_THREADS=0).
template <class Frame>
[[gnu::noinline]] void measuredFrame(Frame& frame) {
    frame();
}

// Fills the demo road up to 300 renderers: trees, obstacles, police cars with their own colours.
void populate(Engine& e) {
    GameObject* root = e.createObject("bench");
    int i = 0;
    while (static_cast<int>(RenderWorld::renderers().size()) < kRenderers) {
        const float z = -6.0f - static_cast<float>(i / 6) * 7.0f;
        const float side = (i % 2) ? 1.0f : -1.0f;
        switch (i % 6) {
            case 0:
            case 1: addMesh(e, root, "tree", "meshes/demo/tree", "materials/demo/vertexcolor", {side * (11.0f + static_cast<float>(i % 5)), 0, z}); break;
            case 2: addMesh(e, root, "obstacle", "box", "materials/demo/crate", {side * 2.0f, 0.6f, z - 3.0f}, glm::vec3(1.2f), static_cast<float>(i * 13)); break;
            case 3: addMesh(e, root, "barrel", "cylinder:12", "materials/demo/barrel", {side * 3.0f, 0.6f, z - 1.0f}, {1, 0.6f, 1}); break;
            case 4: {
                const float lane = ((i / 6) % 2) ? 1.8f : -1.8f;  // both lanes
                GameObject* car = addMesh(e, root, "policecar", "meshes/demo/truck", "materials/demo/truck", {lane, 0, z - 5.0f}, glm::vec3(0.8f));
                // Wrecks and tints make some materials the car's own: they cannot share a batch.
                if (i % 12 == 4) car->getComponent<MeshRenderer>()->material().setColor({0.6f, 0.6f, 0.9f, 1});
                break;
            }
            default: addMesh(e, root, "post", "box", "materials/demo/stripe", {side * 5.0f, 1.5f, z}, {0.2f, 3.0f, 0.2f}); break;
        }
        ++i;
    }
}

// The run's HUD on top of the demo's: counters, icons and a pause popup.
void addHud(Engine& e) {
    GameObject* canvas = e.find("Canvas");
    const char* labels[] = {"100", "25", "Reload", "1.25", "300", "暂停"};
    for (int k = 0; k < 6; ++k) {
        GameObject* t = e.createObject(std::string("hudText") + std::to_string(k), canvas);
        t->transform().setLocalPosition({-700.0f + 280.0f * static_cast<float>(k), -300.0f, 0});
        t->addComponent<UiRect>().setSize({260, 80});
        t->addComponent<UiImage>().setColor({0, 0, 0, 0.4f});
        UiText& text = t->addComponent<UiText>();
        text.setText(labels[k]);
        text.setFontSize(48);
        text.setAlignment(TextAlign::MiddleCenter);
    }
}

// The arguments: the render scale in hundredths, 0 for auto; whether frames overlap.
void BM_RoadSceneFrame(benchmark::State& state) {
    const bool automatic = state.range(0) == 0;
    const bool overlap = state.range(1) != 0;
    RenderScale::reset();
    RenderScale::setChoice({automatic, automatic ? 1.0f : static_cast<float>(state.range(0)) / 100.0f});
    RenderScale::setBudget(kAutoBudget, false);
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("needs a display: run under xvfb-run");
        return;
    }
    registerAllComponents(TypeRegistry::global());
    Log::setQuiet(true);
    std::unique_ptr<Backend> backend = makeDesktopBackend();
    BackendDef def;
    def.vsync = false;
    def.depthBuffer = BackendDef::depthForScale(automatic, RenderScale::choice().fixed);  // the window the game makes for it
    std::string error;
    if (!backend->open(def, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Resources resources(Resources::defaultRoots());
    EngineDef edef;
    edef.resources = &resources;
    {
        Engine engine(edef);
        backend->attach(engine);
        auto* renderer = dynamic_cast<GlRenderer*>(engine.renderer());
        if (!renderer || !engine.loadSceneNow("RenderDemo")) {
            state.SkipWithError("the renderer or the demo scene did not start");
            backend->detach(engine);
            return;
        }
        if (!overlap) renderer->setOverlapFrames(false);  // on: the game's own choice
        populate(engine);
        addHud(engine);
        UiText* counter = engine.find("hudText0")->getComponent<UiText>();
        Transform& cam = Camera::main()->transform();
        const glm::vec3 start = cam.position();
        char buf[16];
        int frameNo = 0;
        std::vector<double> submitMs, presentMs;
        submitMs.reserve(static_cast<std::size_t>(state.max_iterations) + kAutoWarmupFrames);
        presentMs.reserve(static_cast<std::size_t>(state.max_iterations) + kAutoWarmupFrames);
        double lastFrame = 0.0;
        auto step = [&] {
            // The camera drives down the road and the ammunition counter changes, as in a run.
            const float travelled = std::fmod(static_cast<float>(frameNo) * kSpeed, kLoopLength);
            cam.setPosition(start - glm::vec3(0, 0, travelled));
            std::snprintf(buf, sizeof buf, "%d", 100 - (frameNo / 6) % 100);
            counter->setText(buf);
            backend->pumpEvents(engine);
            const auto a = std::chrono::steady_clock::now();
            // The scene's draw calls: vertex work and binning; overlapped, also the wait for the last frame.
            engine.runFrame(1.0 / 60.0);
            const auto b = std::chrono::steady_clock::now();
            backend->present();  // the rasteriser finishes the frame and it goes to the window (overlapped: later)
            const auto c = std::chrono::steady_clock::now();
            submitMs.push_back(std::chrono::duration<double, std::milli>(b - a).count());
            presentMs.push_back(std::chrono::duration<double, std::milli>(c - b).count());
            // As the game's loop does: the whole frame's time goes to the automatic scale.
            const auto now = std::chrono::steady_clock::now();
            if (lastFrame > 0.0) RenderScale::frameDone(std::chrono::duration<double>(now.time_since_epoch()).count() - lastFrame, false);
            lastFrame = std::chrono::duration<double>(now.time_since_epoch()).count();
            ++frameNo;
        };
        for (int k = 0; k < (automatic ? kAutoWarmupFrames : kWarmupFrames); ++k) step();
        const int changesBefore = RenderScale::chooser().changes();
        double scaleSum = 0.0;
        // To see what is measured: GUNROAD_BENCH_SHOT=/tmp/bench saves /tmp/bench-100.png, -75, -50 and -0 (auto).
        if (const char* shot = std::getenv("GUNROAD_BENCH_SHOT"))
            renderer->saveScreenshot(std::string(shot) + "-" + std::to_string(state.range(0)) + ".png");

        std::vector<double> ms;
        ms.reserve(static_cast<std::size_t>(state.max_iterations));
        const std::uint64_t allocBefore = bench::allocationCount();
        const double cpuBefore = processCpuSeconds();
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            measuredFrame(step);
            const auto t1 = std::chrono::steady_clock::now();
            scaleSum += RenderScale::current();
            const double s = std::chrono::duration<double>(t1 - t0).count();
            state.SetIterationTime(s);
            ms.push_back(s * 1000.0);
        }
        const std::uint64_t allocs = bench::allocationCount() - allocBefore - 0;
        // CPU time of all the process's threads (the rasteriser's too) per frame: steadier than the
        // wall time on a shared machine, and the measure of the work a change saves.
        state.counters["cpu_ms_per_frame"] = (processCpuSeconds() - cpuBefore) * 1000.0 / static_cast<double>(ms.size());
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        state.counters["median_ms"] = sorted[sorted.size() / 2];
        state.counters["p99_ms"] = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
        auto medianOf = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v.empty() ? 0.0 : v[v.size() / 2];
        };
        state.counters["submit_median_ms"] = medianOf(submitMs);
        state.counters["present_median_ms"] = medianOf(presentMs);
        state.counters["scale"] = RenderScale::current();
        state.counters["scale_mean"] = scaleSum / static_cast<double>(ms.size());
        state.counters["scale_changes"] = RenderScale::chooser().changes() - changesBefore;
        state.counters["renderers"] = static_cast<double>(RenderWorld::renderers().size());
        state.counters["draw_calls"] = renderer->stats().drawCalls;
        state.counters["culled"] = renderer->stats().culled;
        state.counters["triangles"] = static_cast<double>(renderer->stats().triangles);
        state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(ms.size());
        backend->detach(engine);
    }
}

}  // namespace

// GUNROAD_BENCH_FRAMES sets fewer frames (for a profiler, under which a frame takes a second).
const int kFrames = [] {
    const char* n = std::getenv("GUNROAD_BENCH_FRAMES");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 600;
}();
BENCHMARK(BM_RoadSceneFrame)
    ->ArgNames({"scale%", "overlap"})
    ->Args({100, 1})
    ->Args({75, 1})
    ->Args({50, 1})
    ->Args({0, 1})
    ->Args({50, 0})
    ->Args({0, 0})
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
