// The ad networks and game services each frame: with a banner on screen, and
// with a full-screen ad open over it (it is kept open for the whole run).
// Steady state must allocate nothing.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformInfo.h"
#include "platform/input/Input.h"
#include "platform/services/BannerView.h"
#include "platform/services/InterstitialAd.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/ServiceSettings.h"
#include "platform/settings/SqliteSettings.h"

using namespace gr;

namespace {

void run(benchmark::State& state, bool fullScreen) {
    Log::setQuiet(true);
    PlatformInfo::setKind(PlatformInfo::Kind::Android);
    Engine engine;
    SqliteSettings settings(":memory:");
    settings.setFloat(ServiceSettings::kShowSeconds, 600.0f);  // stays up while measured
    engine.setSettings(&settings);
    PlatformServices services(engine);
    auto banner = BannerView::create("bench-banner", AdSize::banner(), AdPosition::Bottom);
    banner->load(AdRequest::defaults());
    banner->show();
    auto ad = InterstitialAd::create("bench-interstitial");
    ad->load(AdRequest::defaults());
    for (int i = 0; i < 60; ++i) engine.runFrame(1.0f / 60.0f);
    if (fullScreen) ad->show();
    for (int i = 0; i < 10; ++i) engine.runFrame(1.0f / 60.0f);
    if (fullScreen != services.fullScreen().isOpen() || !services.ads().topBanner()) {
        state.SkipWithError("the ads are not up");
        return;
    }

    std::uint64_t frames = 0;
    std::uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        Input::get().beginFrame();
        engine.runFrame(1e-5f);  // short frames: the 600 s ad outlasts the measured run
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames);
    PlatformInfo::setKind(PlatformInfo::Kind::Desktop);
}

void BM_ServicesFrameBanner(benchmark::State& state) { run(state, false); }
void BM_ServicesFrameFullScreen(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_ServicesFrameBanner);
BENCHMARK(BM_ServicesFrameFullScreen);

}  // namespace

BENCHMARK_MAIN();
