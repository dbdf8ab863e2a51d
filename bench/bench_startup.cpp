// Start-up: wall time from launching `gunroad --skip-intro` to an interactive
// main menu, measured from outside over repeated launches: from the launch to
// the moment the game's line "APP: first frame shown" arrives through a pipe
// (the menu's first frame is the one whose buttons take presses). --until
// 0.001 ends the game right after; its exit is timed apart ("launchToExitMs"),
// as the player does not wait for it. Headless always; in a real window too
// when a display is there (xvfb-run -a -s "-screen 0 1280x720x24" bench/bench_startup).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Launch {
    bool ok = false;
    Clock::time_point menuShown{};  // when the first-frame line arrived
    Clock::time_point exited{};
};

// Runs the game once, reading its standard output for the first-frame line.
Launch launch(const std::vector<std::string>& args) {
    Launch result;
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        return result;
    }
    static const std::string kMarker = "APP: first frame shown";
    std::string seen;
    bool shown = false;
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) {
        if (shown) continue;  // drain the rest so the game never blocks on a full pipe
        seen.append(buf, static_cast<std::size_t>(n));
        if (seen.find(kMarker) != std::string::npos) {
            result.menuShown = Clock::now();
            shown = true;
        }
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exited = Clock::now();
    result.ok = shown && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

void startToMenu(benchmark::State& state, bool windowed, bool freshInstall) {
    if (windowed && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run for the windowed figure");
        return;
    }
    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("gunroad-bench-startup-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    std::vector<std::string> args = {GUNROAD_BINARY, "--skip-intro", "--data-dir", data.string(), "--until", "0.001"};
    if (!windowed) args.push_back("--headless");
    if (!freshInstall && !launch(args).ok) {  // the settings file exists from then on
        state.SkipWithError("the game did not start");
        return;
    }
    double exitSeconds = 0.0;
    for (auto _ : state) {
        if (freshInstall) {
            state.PauseTiming();
            std::filesystem::remove_all(data);
            state.ResumeTiming();
        }
        auto t0 = Clock::now();
        Launch run = launch(args);
        if (!run.ok) {
            state.SkipWithError("the game failed or never showed its first frame");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(run.menuShown - t0).count());
        exitSeconds += std::chrono::duration<double>(run.exited - t0).count();
    }
    state.counters["launchToExitMs"] = benchmark::Counter(exitSeconds * 1e3, benchmark::Counter::kAvgIterations);
    std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK_CAPTURE(startToMenu, headless_returning_player, false, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK_CAPTURE(startToMenu, headless_fresh_install, false, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK_CAPTURE(startToMenu, window_returning_player, true, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
BENCHMARK_CAPTURE(startToMenu, window_fresh_install, true, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

BENCHMARK_MAIN();
