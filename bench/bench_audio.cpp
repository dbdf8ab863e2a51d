// Sound and tilt bookkeeping per frame: 32 voices in flight, guns replaying
// their shot sounds, the emulated tilt read every frame. Reports the cost per
// frame and the heap allocations per frame in steady state (must be 0).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "AllocCounter.h"
#include "app/Registration.h"
#include "assetgen/Wav.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/input/Input.h"
#include "platform/input/TiltInput.h"

using namespace gr;

namespace {

constexpr int kGuns = 24;  // sources replaying a short clip, like a fire fight
constexpr int kLoops = 8;  // engines, sirens, music

void writeClip(const std::filesystem::path& root, const char* path, double seconds) {
    assetgen::Sound s;
    s.samples.assign(static_cast<std::size_t>(seconds * s.rate), 0.1f);
    std::string error;
    assetgen::writeBytes(root / (std::string(path) + ".wav"), assetgen::encodeWav(s), error);
}

void BM_AudioAndTiltFrame(benchmark::State& state) {
    Log::setQuiet(true);
    auto root = std::filesystem::temp_directory_path() / ("gunroad_bench_audio_" + std::to_string(getpid()));
    writeClip(root, "sounds/shot", 0.2);
    writeClip(root, "sounds/loop", 2.0);
    Resources res({root});
    registerAllComponents(TypeRegistry::global());
    EngineDef def;
    def.resources = &res;
    Engine engine(def);
    AudioSystem audio(engine, {.openDevice = false});
    std::vector<AudioSource*> guns;
    for (int i = 0; i < kGuns; ++i) {
        auto& s = engine.createObject("gun")->addComponent<AudioSource>();
        s.setClip("sounds/shot");
        guns.push_back(&s);
    }
    for (int i = 0; i < kLoops; ++i) {
        auto& s = engine.createObject("loop")->addComponent<AudioSource>();
        s.setClip("sounds/loop");
        s.setLoop(true);
        s.play();
    }
    Input input;
    input.reset();
    TiltInput tilt(false);
    input.feedKey(TiltInput::keyRight(), true);

    std::uint64_t frame = 0;
    auto step = [&] {
        input.beginFrame();
        tilt.update(input, 1.0f / 60.0f);
        for (int i = 0; i < kGuns; ++i)
            if ((frame + static_cast<std::uint64_t>(i)) % 6 == 0) guns[static_cast<std::size_t>(i)]->play();  // ten shots a second each
        bool any = false;
        for (AudioSource* g : guns) any = any || g->isPlaying();
        benchmark::DoNotOptimize(any);
        engine.runFrame(1.0f / 60.0f);
        ++frame;
    };
    for (int i = 0; i < 120; ++i) step();  // warm up: clips loaded, tables sized

    std::uint64_t allocsBefore = bench::allocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        step();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount() - allocsBefore) / static_cast<double>(std::max<std::uint64_t>(frames, 1));
    state.counters["voices"] = audio.playingCount();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_AudioAndTiltFrame);

}  // namespace

BENCHMARK_MAIN();
