// Crash durability of the stored settings: the real game runs headless in demo
// mode (cash pickups, the run's statistics, language changes with their flush)
// and is killed with SIGKILL at random moments, again and again on one data
// folder. After every kill the file must pass SQLite's integrity check, every
// row must hold a value of its stated type, and the store must hold exactly
// what the game's settings journal says was written: every write that returned
// is there (so everything before the last completed flush is too), and a write
// cut off by the kill is either wholly there or wholly absent.
//
// GUNROAD_CRASH_KILLS=N sets the number of kills (scripts/crash-durability runs 200).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/settings/SqliteSettings.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

using namespace gr;
using nlohmann::json;

namespace {

constexpr int kDefaultKills = 6;            // enough for every CI run to kill mid-run more than once
constexpr int kCleanExitEvery = 5;          // every fifth start ends normally, with its exit flush
constexpr int kStartUpKillEvery = 4;        // every fourth kill lands during start-up, before the first write
constexpr double kMaxKillSeconds = 4.0;     // the others up to this long after the first write (wall time)
constexpr double kStartUpLimitSeconds = 60.0;  // a start that writes nothing for this long is a failure
constexpr double kCleanExitGameSeconds = 20.0;

// One stored value as the journal and the file both describe it.
struct Stored {
    std::string type;  // "int", "float", "string"
    json value;
    bool operator==(const Stored& o) const { return type == o.type && value == o.value; }
};
using StoreState = std::map<std::string, Stored>;

std::string describe(const std::optional<Stored>& s) {
    return s ? s->type + " " + s->value.dump() : std::string("absent");
}

// What the store must hold, from the journals of every start so far.
class JournalModel {
public:
    struct Replay {
        int writes = 0;         // writes that returned
        int flushes = 0;        // completed flushes
        int cutOff = 0;         // 1 when the kill came inside a write
        int keysAtLastFlush = 0;
    };

    // Applies one start's journal. A last write begun but not ended may or may
    // not have reached the store: it is kept apart until check() decides.
    Replay apply(const std::filesystem::path& journal) {
        Replay r;
        pending_.reset();
        std::ifstream in(journal);
        std::string line;
        std::optional<json> open;
        while (std::getline(in, line)) {
            json j = json::parse(line, nullptr, false);
            if (j.is_discarded()) continue;  // cannot happen with one write a line; a torn tail would be skipped
            if (j["at"] == "begin") {
                open = j;
                continue;
            }
            if (!open || (*open)["seq"] != j["seq"]) continue;
            if ((*open)["op"] == "flush") {
                if (j.value("ok", false)) {
                    ++r.flushes;
                    r.keysAtLastFlush = static_cast<int>(state_.size());
                }
            } else {
                applyWrite(state_, *open);
                ++r.writes;
            }
            open.reset();
        }
        if (open && (*open)["op"] != "flush") {
            pending_ = *open;
            r.cutOff = 1;
        }
        return r;
    }

    // Compares the file's contents; settles a cut-off write by what the file holds.
    ::testing::AssertionResult check(const StoreState& file) {
        if (file == state_) {
            pending_.reset();
            return ::testing::AssertionSuccess();
        }
        if (pending_) {
            StoreState with = state_;
            applyWrite(with, *pending_);
            if (file == with) {
                state_ = std::move(with);
                pending_.reset();
                return ::testing::AssertionSuccess();
            }
        }
        std::ostringstream why;
        for (const auto& [k, v] : state_) {
            auto it = file.find(k);
            std::optional<Stored> got = it == file.end() ? std::nullopt : std::optional<Stored>(it->second);
            if (!got || !(*got == v)) why << "\n  " << k << ": journal says " << describe(v) << ", file holds " << describe(got);
        }
        for (const auto& [k, v] : file)
            if (!state_.count(k)) why << "\n  " << k << ": journal says absent, file holds " << describe(v);
        if (pending_) why << "\n  (the write cut off by the kill: " << pending_->dump() << ")";
        return ::testing::AssertionFailure() << "the store differs from its journal:" << why.str();
    }

    const StoreState& state() const { return state_; }

private:
    static void applyWrite(StoreState& s, const json& w) {
        const std::string op = w["op"];
        if (op == "set") s[w["key"]] = {w["type"], w["value"]};
        else if (op == "delete") s.erase(w["key"].get<std::string>());
        else if (op == "deleteAll") s.clear();
    }

    StoreState state_;
    std::optional<json> pending_;
};

// Opens the file as any SQLite client would and reads it whole.
::testing::AssertionResult readStore(const std::filesystem::path& file, StoreState& out) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return ::testing::AssertionFailure() << "cannot open " << file;
    }
    auto fail = [&](const std::string& why) {
        sqlite3_close(db);
        return ::testing::AssertionFailure() << file << ": " << why;
    };
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &q, nullptr) != SQLITE_OK) return fail(sqlite3_errmsg(db));
    std::string verdict;
    while (sqlite3_step(q) == SQLITE_ROW) verdict += reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    sqlite3_finalize(q);
    if (verdict != "ok") return fail("integrity check: " + verdict);
    out.clear();
    // Killed between creating the file and its table: an empty store, which the game opens as one.
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE name = 'settings'", -1, &q, nullptr) != SQLITE_OK)
        return fail(sqlite3_errmsg(db));
    bool hasTable = sqlite3_step(q) == SQLITE_ROW;
    sqlite3_finalize(q);
    if (!hasTable) {
        sqlite3_close(db);
        return ::testing::AssertionSuccess();
    }
    if (sqlite3_prepare_v2(db, "SELECT key, type, typeof(value), value FROM settings", -1, &q, nullptr) != SQLITE_OK)
        return fail(sqlite3_errmsg(db));
    std::string bad;
    while (sqlite3_step(q) == SQLITE_ROW) {
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        std::string type = reinterpret_cast<const char*>(sqlite3_column_text(q, 1));
        std::string storage = reinterpret_cast<const char*>(sqlite3_column_text(q, 2));
        Stored s{type, nullptr};
        if (type == "int" && storage == "integer") s.value = sqlite3_column_int64(q, 3);
        else if (type == "float" && storage == "real") s.value = sqlite3_column_double(q, 3);
        else if (type == "string" && storage == "text") s.value = reinterpret_cast<const char*>(sqlite3_column_text(q, 3));
        else bad += " " + key + " (" + type + " holding " + storage + ")";
        out[key] = s;
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
    if (!bad.empty()) return ::testing::AssertionFailure() << file << ": keys whose value is not of their type:" << bad;
    return ::testing::AssertionSuccess();
}

int killCount() {
    const char* env = std::getenv("GUNROAD_CRASH_KILLS");
    int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : kDefaultKills;
}

// Language changes at random moments of the run, each saved and flushed by the
// run's string-table holder as the pause menu's language buttons do.
std::string languageScript(std::mt19937& rng) {
    std::uniform_real_distribution<double> at(0.2, 12.0);
    std::ostringstream s;
    const char* languages[] = {"Chinese", "English"};
    for (int i = 0; i < 4; ++i) s << at(rng) << " send scriptObject LoadLocalizedText " << languages[i % 2] << '\n';
    return s.str();
}

pid_t startGame(const std::vector<std::string>& argv, const std::filesystem::path& output) {
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    return pid;
}

}  // namespace

TEST(CrashDurabilityTest, KilledRunsKeepEveryWrittenSettingIntactAndTyped) {
    test::TempDir dir;
    const auto data = dir / "data";
    const auto file = data / SqliteSettings::kFileName;
    const int kills = killCount();
    std::mt19937 rng(20261223);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    double startUp = 0.5;  // wall seconds from start to the first write, as last measured
    JournalModel model;
    int killed = 0, starts = 0, writes = 0, flushes = 0, cutOff = 0, cashWrites = 0;

    while (killed < kills) {
        ++starts;
        const bool clean = starts % kCleanExitEvery == 0;
        const auto journal = dir / ("journal-" + std::to_string(starts) + ".jsonl");
        const auto script = dir.write("run-" + std::to_string(starts) + ".script", languageScript(rng));
        std::vector<std::string> args = {test::gunroadBinary(), "--headless", "--bot", "--scene", "Gameplay",
                                         "--level", "1", "--seed", std::to_string(starts),
                                         "--data-dir", data.string(), "--settings-journal", journal.string(),
                                         "--script", script.string(), "--until",
                                         clean ? std::to_string(kCleanExitGameSeconds) : "100000"};
        pid_t pid = startGame(args, dir / "game-output.txt");
        ASSERT_GT(pid, 0);
        int status = 0;
        if (clean) {
            waitpid(pid, &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a clean run failed; see its output";
        } else {
            using Clock = std::chrono::steady_clock;
            const auto started = Clock::now();
            const bool duringStartUp = (killed + 1) % kStartUpKillEvery == 0;
            if (duringStartUp) {
                std::this_thread::sleep_for(std::chrono::duration<double>(unit(rng) * startUp));
            } else {
                // From the first write on: the run is under way, writing cash and statistics.
                std::error_code ec;
                while (std::filesystem::file_size(journal, ec) == 0 || ec) {
                    ASSERT_LT(std::chrono::duration<double>(Clock::now() - started).count(), kStartUpLimitSeconds)
                        << "the game wrote no setting in a minute";
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                startUp = std::chrono::duration<double>(Clock::now() - started).count();
                std::this_thread::sleep_for(std::chrono::duration<double>(unit(rng) * kMaxKillSeconds));
            }
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            if (WIFSIGNALED(status)) ++killed;  // a run that had already stopped is checked all the same
            else ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game failed before the kill";
        }
        JournalModel::Replay r = model.apply(journal);
        writes += r.writes;
        flushes += r.flushes;
        cutOff += r.cutOff;
        {
            std::ifstream in(journal);
            for (std::string l; std::getline(in, l);) cashWrites += l.find("\"key\":\"totalcash\"") != std::string::npos;
        }
        if (!std::filesystem::exists(file)) {
            ASSERT_TRUE(model.state().empty()) << "start " << starts << ": writes were journaled but there is no file";
            continue;
        }
        StoreState stored;
        ASSERT_TRUE(readStore(file, stored)) << "after start " << starts;
        ASSERT_TRUE(model.check(stored)) << "after start " << starts << (clean ? " (clean exit)" : " (killed)");
    }

    // The game itself reads back everything, with no value rejected.
    SqliteSettings store(data);
    EXPECT_TRUE(store.movedAside().empty()) << "the file was never unusable";
    for (const auto& [key, v] : model.state()) EXPECT_TRUE(store.hasKey(key)) << key;

    std::cout << "crash durability: " << killed << " kills in " << starts << " starts; " << writes
              << " writes and " << flushes << " completed flushes checked, " << cutOff
              << " writes cut off by a kill (each wholly there or wholly absent), " << cashWrites
              << " cash writes; 0 corrupt or lost values\n";
    EXPECT_GT(writes, 0) << "the runs wrote nothing: the test proved nothing";
    EXPECT_GT(flushes, 0);
    EXPECT_GT(cashWrites, 0) << "no cash was picked up before the kills";
}
