// Start-up: wall time from launching `gunroad --skip-intro` to an interactive
// main menu, measured from outside over repeated launches. The game quits
// right after the menu's first frame (--until 0.001: the first frame is the
// one whose buttons take presses), so each sample is launch, engine and
// settings start, menu scene load, first frame, and the exit: an upper bound
// of the time a player waits. Headless always; in a real window too when a
// display is there (xvfb-run -a -s "-screen 0 1280x720x24" bench/bench_startup).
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

// Runs the game once; false when it could not start or failed.
bool launch(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
    if (!freshInstall && !launch(args)) {  // the settings file exists from then on
        state.SkipWithError("the game did not start");
        return;
    }
    for (auto _ : state) {
        if (freshInstall) {
            state.PauseTiming();
            std::filesystem::remove_all(data);
            state.ResumeTiming();
        }
        auto t0 = std::chrono::steady_clock::now();
        bool ok = launch(args);
        auto t1 = std::chrono::steady_clock::now();
        if (!ok) {
            state.SkipWithError("the game failed");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK_CAPTURE(startToMenu, headless_returning_player, false, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK_CAPTURE(startToMenu, headless_fresh_install, false, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK_CAPTURE(startToMenu, window_returning_player, true, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
BENCHMARK_CAPTURE(startToMenu, window_fresh_install, true, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

BENCHMARK_MAIN();
