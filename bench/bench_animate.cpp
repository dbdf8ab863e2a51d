// The keyframe scheduler's frame update with 200 running keyframes of the
// common kinds (rate and eased moves, rotations, scales, swings, sequences,
// simultaneous groups, timed starts, sleeps): cost per frame and heap
// allocations per frame, which must be none. Then sprites drawing through
// their meshes, blurs, cross-fades, colour and opacity fades and a camera
// zoom in whole engine frames, held to the same rule.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocCounter.h"
#include "animation/Animate.h"
#include "animation/Animation2D.h"
#include "animation/ColorLerp.h"
#include "animation/MoveToKeyFrame.h"
#include "animation/SequenceKeyFrame.h"
#include "animation/SimultaneousKeyFrame.h"
#include "animation/SleepKeyFrame.h"
#include "animation/TextureLerp.h"
#include "animation/TimeKeyFrame.h"
#include "app/Registration.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "sceneutil/BlurEffect.h"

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

// Sprites at 30 fps (each frame change refills its mesh), a blur on every
// tenth, and fades that never arrive, in whole engine frames.
void BM_SpritesAndFadesInEngineFrames(benchmark::State& state) {
    constexpr int kSprites = 100;
    constexpr int kFades = 40;
    registerAllComponents(TypeRegistry::global());
    Log::setQuiet(true);
    Engine engine;
    Animate& a = engine.createObject("Animate")->addComponent<Animate>();
    auto asset = std::make_shared<AnimationAsset>();
    asset->Materials = {std::make_shared<Material>("atlas", Shaders::find("2D/Zbuf/UnlitAlphaColoring"))};
    Animation2DEvent spin(30.0f, static_cast<int>(AnimationFlags::EVENT_LOOP), 8);
    for (int i = 0; i < 8; ++i) spin.SetFrame(i, Animation2DFrame(0, "", 1, i % 2 ? -1.0f : 1.0f, 1, 10.0f * i, 16, 16, "", 240, 160, 256, 32, 32, 32, 32.0f * i, 0));
    asset->Events = {spin};
    for (int i = 0; i < kSprites; ++i) {
        GameObject* o = engine.createObject("sprite");
        o->addComponent<MeshFilter>();
        o->addComponent<MeshRenderer>();
        Animation2D& s = o->addComponent<Animation2D>();
        s.EventsAsset.asset = asset;
        if (i % 10 == 0) o->addComponent<BlurEffect>();
        s.Play(0);
    }
    GameObject* camObject = engine.createObject("Main Camera");
    camObject->setTag("MainCamera");
    camObject->addComponent<Camera>().setOrthographic(true);
    a.CamSizeLerp(0, 100.0f, 0.0f);  // an approach speeds up: only a speed of 0 never arrives
    auto blendAsset = std::make_shared<Material>("blend", Shaders::find("2D/Zbuf/UnlitAlphaMulti"));
    auto picture = Texture::solid("next", glm::vec4(1.0f));
    for (int i = 0; i < kFades; ++i) {
        GameObject* o = engine.createObject("picture");
        MeshRenderer& r = o->addComponent<MeshRenderer>();
        r.setSharedMaterial(std::make_shared<Material>("own"));
        switch (i % 3) {
            case 0: a.StartKeyFrame(std::make_shared<TextureLerp>(i, *o, Material::instanceOf(*blendAsset), picture, kSlow)); break;
            case 1: a.StartKeyFrame(std::make_shared<ColorLerp>(1000 + i, r.sharedMaterial(), glm::vec4(1, 0, 0, 1), kSlow)); break;
            case 2: a.AlphaTo(2000 + i, r.sharedMaterial(), 0.0f, kLong, 0.0f, Ease::EaseInOutSine); break;
        }
    }
    for (int i = 0; i < 10; ++i) engine.runFrame(1.0 / 60.0);  // warm-up: blurs made their copies

    std::uint64_t frames = 0;
    std::uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        engine.runFrame(1.0 / 60.0);
        ++frames;
    }
    std::uint64_t allocations = bench::allocationCount() - before;
    state.counters["sprites"] = kSprites;
    state.counters["keyframes"] = static_cast<double>(a.Animations.size());
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_SpritesAndFadesInEngineFrames);

}  // namespace

BENCHMARK_MAIN();
