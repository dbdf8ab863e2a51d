#pragma once
// The local leaderboard: reported scores in a second table of the stored
// settings' SQLite file, so they survive like the player's progress. Every
// report is kept (one row a run); the display lists the best. Every statement
// has bound parameters. A file that cannot hold the table keeps the scores in
// memory for the session, with one error line.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace gr {

struct LeaderboardEntry {
    std::string leaderboard;
    std::int64_t score = 0;
    std::string userId;
    std::string userName;
    std::int64_t reportedAt = 0;  // seconds since 1970
};

class LocalLeaderboard {
public:
    static constexpr int kShownScores = 10;  // rows the display lists

    // The settings file (SqliteSettings::file()); empty or ":memory:" keeps nothing.
    explicit LocalLeaderboard(const std::filesystem::path& file);
    ~LocalLeaderboard();
    LocalLeaderboard(const LocalLeaderboard&) = delete;
    LocalLeaderboard& operator=(const LocalLeaderboard&) = delete;

    // false (and an error line) when the score could not be written.
    bool report(std::string_view leaderboard, std::int64_t score, std::string_view userId, std::string_view userName);
    // Best first; equal scores by who reported first.
    std::vector<LeaderboardEntry> top(std::string_view leaderboard, int limit = kShownScores);
    // Every leaderboard that holds a score, sorted.
    std::vector<std::string> leaderboards();
    bool persistent() const { return persistent_; }

private:
    bool open(const std::string& file, std::string& why);
    void close();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* top_ = nullptr;
    sqlite3_stmt* boards_ = nullptr;
    bool persistent_ = false;
    std::string where_;  // for log lines
};

}  // namespace gr
