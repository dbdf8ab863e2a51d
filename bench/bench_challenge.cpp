// How hard each level is: many seeded runs of the real Gameplay scene, headless
// at a fixed 1/60 s frame, each from a fresh store until the truck dies or the
// cap, in two ways: with no input (the truck drives straight down the middle)
// and in demo mode (--bot). Per level and way it prints the run length in
// seconds and the distance in metres (10th percentile, median, 90th), the
// damage taken by source (life per run, and hits over all runs), the enemies
// destroyed per run, and how many runs reached the cap.
//
// Levels 1 to 4, each with the first truck of its gang, as bench_run. Runs are
// deterministic by seed; they are spread over worker processes (the run's
// state is static, one run at a time per process) that write into a shared
// table.
//
//   bench_challenge [--runs N] [--jobs N] [--cap SECONDS] [--levels 1,2,3,4] [--seed N] [--each]
//
// --each also prints one line per run (level, input, seed, length, distance,
// life taken by source), to replay one with the game: gunroad --headless
// --scene Gameplay --level L --truck (L-1)*3 --seed S [--bot].
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "HeadlessRun.h"
#include "app/Registration.h"
#include "combat/CombatStats.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "run/DamageTally.h"
#include "run/carscript.h"

using namespace gr;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kSources = DamageTally::kSources;

struct Options {
    int runs = 40;       // per level and way
    int jobs = 4;        // worker processes
    double cap = 600.0;  // seconds of game time a run may last
    std::vector<int> levels{1, 2, 3, 4};
    std::uint64_t seed = 1;
    bool each = false;  // a line per run as well
};

// One run's outcome, written by a worker into the shared table.
struct RunResult {
    int level = 0;
    int bot = 0;
    std::uint64_t seed = 0;
    int done = 0;  // the worker finished it
    int loaded = 0;
    int capped = 0;
    double seconds = 0.0;
    double metres = 0.0;
    int destroyed = 0;
    std::array<float, kSources> damage{};
    std::array<int, kSources> hits{};
};

void playRun(RunResult& r, double cap, const std::filesystem::path& data) {
    bench::HeadlessRun run(data, r.seed, r.level, r.bot != 0);
    Engine& engine = run.engine();
    if (!run.load()) return;
    r.loaded = 1;
    while (!carscript::isGameOver && engine.time().time < cap) {
        Input::get().beginFrame();  // the backend's part: the bot's taps become input
        engine.runFrame(kFrame);
    }
    r.capped = carscript::isGameOver ? 0 : 1;
    r.seconds = engine.time().time;
    r.metres = carscript::runDistance;
    r.destroyed = CombatStats::enemiesDestroyed;
    for (int i = 0; i < kSources; ++i) {
        const DamageTally::Entry& e = DamageTally::entry(static_cast<DamageTally::Source>(i));
        r.damage[static_cast<std::size_t>(i)] = e.damage;
        r.hits[static_cast<std::size_t>(i)] = e.hits;
    }
}

// Linear interpolation between the closest ranks.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const double at = p * static_cast<double>(v.size() - 1);
    const auto lo = static_cast<std::size_t>(std::floor(at));
    const std::size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (at - static_cast<double>(lo));
}

bool parseInt(const char* s, long long& out) {
    char* end = nullptr;
    out = std::strtoll(s, &end, 10);
    return end && *end == '\0' && end != s;
}

int usage(const char* why) {
    std::fprintf(stderr, "bench_challenge: %s\nusage: bench_challenge [--runs N] [--jobs N] [--cap SECONDS] [--levels 1,2,3,4] [--seed N] [--each]\n",
                 why);
    return 2;
}

void printTable(const std::vector<RunResult>& all, const Options& o) {
    std::printf("\n%-5s %-8s %4s %6s | %-22s | %-25s |", "level", "input", "runs", "capped", "length s p10/med/p90",
                "distance m p10/med/p90");
    for (int i = 0; i < kSources; ++i) std::printf(" %-13s", DamageTally::nameOf(static_cast<DamageTally::Source>(i)));
    std::printf(" | %s\n", "destroyed");
    for (int level : o.levels)
        for (int bot = 0; bot <= 1; ++bot) {
            std::vector<double> secs, metres;
            std::array<double, kSources> damage{};
            std::array<long, kSources> hits{};
            int capped = 0, n = 0;
            double destroyed = 0.0;
            for (const RunResult& r : all) {
                if (r.level != level || r.bot != bot || !r.done || !r.loaded) continue;
                ++n;
                secs.push_back(r.seconds);
                metres.push_back(r.metres);
                capped += r.capped;
                destroyed += r.destroyed;
                for (std::size_t i = 0; i < kSources; ++i) damage[i] += r.damage[i], hits[i] += r.hits[i];
            }
            const double per = n > 0 ? 1.0 / n : 0.0;
            char len[64], dist[64];
            std::snprintf(len, sizeof len, "%.0f/%.0f/%.0f", percentile(secs, 0.1), percentile(secs, 0.5), percentile(secs, 0.9));
            std::snprintf(dist, sizeof dist, "%.0f/%.0f/%.0f", percentile(metres, 0.1), percentile(metres, 0.5), percentile(metres, 0.9));
            std::printf("%-5d %-8s %4d %6d | %-22s | %-25s |", level, bot ? "demo" : "none", n, capped, len, dist);
            for (std::size_t i = 0; i < kSources; ++i) {
                char cell[32];
                std::snprintf(cell, sizeof cell, "%.2f (%ld)", damage[i] * per, hits[i]);
                std::printf(" %-13s", cell);
            }
            std::printf(" | %.1f\n", destroyed * per);
        }
    std::printf("\nDamage: life taken per run (a truck has 1.0), and in brackets the hits over all runs. "
                "Runs end at the truck's death or at the %.0f s cap.\n",
                o.cap);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    o.jobs = static_cast<int>(std::min(4u, cores));
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--each") {
            o.each = true;
            continue;
        }
        if (i + 1 >= argc) return usage(("missing value after " + std::string(a)).c_str());
        const char* v = argv[++i];
        long long n = 0;
        if (a == "--runs" || a == "--jobs" || a == "--seed") {
            if (!parseInt(v, n) || n < (a == "--seed" ? 0 : 1)) return usage(("bad number for " + std::string(a)).c_str());
            if (a == "--runs") o.runs = static_cast<int>(n);
            else if (a == "--jobs") o.jobs = static_cast<int>(n);
            else o.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--cap") {
            char* end = nullptr;
            o.cap = std::strtod(v, &end);
            if (!end || *end || o.cap <= 0.0) return usage("bad number for --cap");
        } else if (a == "--levels") {
            o.levels.clear();
            for (const char* p = v; *p; ++p) {
                if (*p == ',') continue;
                if (*p < '1' || *p > '4') return usage("levels are 1 to 4, separated by commas");
                o.levels.push_back(*p - '0');
            }
            if (o.levels.empty()) return usage("no level given");
        } else {
            return usage(("unknown option " + std::string(a)).c_str());
        }
    }

    // The table every worker writes into: one row per run.
    std::vector<RunResult> plan;
    for (int level : o.levels)
        for (int bot = 0; bot <= 1; ++bot)
            for (int k = 0; k < o.runs; ++k) {
                RunResult r;
                r.level = level;
                r.bot = bot;
                r.seed = o.seed + static_cast<std::uint64_t>(k);
                plan.push_back(r);
            }
    const std::size_t bytes = plan.size() * sizeof(RunResult);
    void* mem = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (mem == MAP_FAILED) {
        std::perror("bench_challenge: mmap");
        return 1;
    }
    auto* table = static_cast<RunResult*>(mem);
    std::copy(plan.begin(), plan.end(), table);

    std::printf("bench_challenge: %zu runs (%d per level and input) on %d worker processes, cap %.0f s\n", plan.size(), o.runs,
                o.jobs, o.cap);
    std::fflush(stdout);
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("gunroad-bench-challenge-" + std::to_string(::getpid()));
    std::vector<pid_t> workers;
    for (int w = 0; w < o.jobs; ++w) {
        pid_t pid = fork();
        if (pid < 0) {
            std::perror("bench_challenge: fork");
            break;
        }
        if (pid == 0) {
            registerAllComponents(TypeRegistry::global());
            Log::setQuiet(true);
            // Longest runs first would balance better, but the order is by level: a worker takes every jobs-th run.
            for (std::size_t i = static_cast<std::size_t>(w); i < plan.size(); i += static_cast<std::size_t>(o.jobs)) {
                std::filesystem::path data = base / std::to_string(i);  // a fresh store for every run
                std::error_code ec;
                std::filesystem::create_directories(data, ec);
                playRun(table[i], o.cap, data);
                std::filesystem::remove_all(data, ec);
                table[i].done = 1;
            }
            _exit(0);
        }
        workers.push_back(pid);
    }
    int failed = 0;
    for (pid_t pid : workers) {
        int status = 0;
        if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
    std::error_code ec;
    std::filesystem::remove_all(base, ec);

    std::vector<RunResult> all(table, table + plan.size());
    munmap(mem, bytes);
    int notRun = 0;
    for (const RunResult& r : all) notRun += !r.done || !r.loaded;
    if (o.each)
        for (const RunResult& r : all) {
            std::printf("level %d %-4s seed %-4llu %6.1f s %7.0f m%s:", r.level, r.bot ? "demo" : "none",
                        static_cast<unsigned long long>(r.seed), r.seconds, r.metres, r.capped ? " (cap)" : "");
            for (int i = 0; i < kSources; ++i)
                if (r.hits[static_cast<std::size_t>(i)] > 0)
                    std::printf(" %s %.1f", DamageTally::nameOf(static_cast<DamageTally::Source>(i)), r.damage[static_cast<std::size_t>(i)]);
            std::printf("\n");
        }
    printTable(all, o);
    if (failed || notRun) {
        std::fprintf(stderr, "bench_challenge: %d worker(s) failed, %d run(s) not played\n", failed, notRun);
        return 1;
    }
    return 0;
}
