// A demo-mode run of the real Gameplay scene in a real window, vsync off: the
// frame rate (frames / seconds, from the game's own report), the render scale it
// ended at, and the game's peak resident memory, at render scale 1 and in auto.
// Also a headless ten-minute run's peak memory. Needs a display:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" taskset -c 0,1 build/default/bench/bench_window_run
// GUNROAD_BENCH_SECONDS sets the length of a run (default 60).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace {

struct Run {
    bool ok = false;
    double fps = 0.0, scale = 0.0, peakMb = 0.0;
    int scaleChanges = 0;
};

double runSeconds() {
    const char* s = std::getenv("GUNROAD_BENCH_SECONDS");
    return s && std::atof(s) > 0.0 ? std::atof(s) : 60.0;
}

Run play(const std::string& scale, bool headless) {
    Run r;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("gunroad-bench-window-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string report = (dir / "report.json").string();
    // Headless runs far faster than real time: ten minutes of play, as the soak does.
    const double seconds = headless ? 600.0 : runSeconds();
    std::vector<std::string> args = {GUNROAD_BINARY, "--scene",  "Gameplay",      "--level", "1",    "--bot", "--until",
                                     std::to_string(seconds), "--report", report, "--data-dir", (dir / "data").string()};
    if (headless) {
        args.push_back("--headless");
    } else {
        args.insert(args.end(), {"--no-vsync", "--render-scale", scale});
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return r;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    r.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    std::ifstream in(report);
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    std::filesystem::remove_all(dir);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || j.is_discarded()) return r;
    const double played = j.value("unscaledTime", 0.0);
    r.fps = played > 0.0 ? j.value("frame", 0.0) / played : 0.0;
    if (j.contains("render")) {
        r.scale = j["render"].value("scale", 0.0);
        r.scaleChanges = j["render"].value("scaleChanges", 0);
    }
    r.ok = true;
    return r;
}

// The argument: the render scale in hundredths, 0 for auto.
void BM_WindowDemoRun(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display: run under xvfb-run");
        return;
    }
    const std::string scale = state.range(0) == 0 ? "auto" : std::to_string(static_cast<double>(state.range(0)) / 100.0);
    Run r;
    for (auto _ : state) {
        r = play(scale, false);
        if (!r.ok) {
            state.SkipWithError("the game failed");
            return;
        }
    }
    state.counters["fps"] = r.fps;
    state.counters["scale_at_end"] = r.scale;
    state.counters["scale_changes"] = r.scaleChanges;
    state.counters["peak_rss_mb"] = r.peakMb;
}

void BM_HeadlessDemoRunMemory(benchmark::State& state) {
    Run r;
    for (auto _ : state) {
        r = play("", true);
        if (!r.ok) {
            state.SkipWithError("the game failed");
            return;
        }
    }
    state.counters["peak_rss_mb"] = r.peakMb;
}

}  // namespace

BENCHMARK(BM_WindowDemoRun)->ArgName("scale%")->Arg(100)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_HeadlessDemoRunMemory)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
