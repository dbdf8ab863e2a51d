/*
 * Stores scores in an SQLite table through three statements prepared once and reused: insert, best
 * of one board, and list of boards. The constructor tries the given file and falls back to an
 * in-memory database. If that fails too, the statements stay null and the public methods return
 * false or empty lists. Each use resets its statement before and after, so one call leaves nothing
 * for the next.
 */
#include "platform/services/LocalLeaderboard.h"

#include <sqlite3.h>

#include <ctime>

#include "platform/core/Log.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/WebStorage.h"
#endif

namespace gr {

namespace {

// The index has the same order as the query in top(), so the best rows of a board can be read
// straight from it without sorting the table.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS leaderboard_scores ("
    " id INTEGER PRIMARY KEY,"
    " leaderboard TEXT NOT NULL,"
    " score INTEGER NOT NULL,"
    " user_id TEXT NOT NULL,"
    " user_name TEXT NOT NULL,"
    " reported_at INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS leaderboard_scores_best ON leaderboard_scores (leaderboard, score DESC, id)";

// A NULL column comes back as a null pointer, which std::string must not be built from, so it
// becomes an empty string.
std::string text(sqlite3_stmt* q, int col) {
    const unsigned char* t = sqlite3_column_text(q, col);
    return t ? reinterpret_cast<const char*>(t) : "";
}

// SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the view need not outlive this call.
// The length is passed because a string_view has no guaranteed terminator.
void bindText(sqlite3_stmt* q, int at, std::string_view v) {
    sqlite3_bind_text(q, at, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

}  // namespace

LocalLeaderboard::LocalLeaderboard(const std::filesystem::path& file) {
    std::string why;
    const bool inMemory = file.empty() || file == ":memory:";
    where_ = inMemory ? ":memory:" : file.string();
    if (!inMemory && open(file.string(), why)) {
        persistent_ = true;
        return;
    }
    if (!inMemory) {
        // A failed open can still leave a connection or some prepared statements behind; they are
        // released before open() overwrites the pointers.
        close();
        Log::error("LEADERBOARD: [" + where_ + "] cannot hold the scores (" + why + "); scores are kept for this session only");
        where_ = ":memory:";
    }
    if (!open(":memory:", why)) {
        close();
        Log::error("LEADERBOARD: cannot open an in-memory table: " + why);
    }
}

LocalLeaderboard::~LocalLeaderboard() { close(); }

// Works on a half-opened object as well: finalizing a null statement does nothing. Statements go
// before their connection, and the nulled pointers make a second call harmless.
void LocalLeaderboard::close() {
    sqlite3_finalize(insert_);
    sqlite3_finalize(top_);
    sqlite3_finalize(boards_);
    insert_ = top_ = boards_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// On failure this fills why and leaves cleaning up to the caller, which must call close().
// SQLITE_OPEN_NOMUTEX means that two threads must not use this connection at the same time.
bool LocalLeaderboard::open(const std::string& file, std::string& why) {
    // Opened only where the settings store already made the file: never create one of our own.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (file == ":memory:" ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        return false;
    }
    // Waits up to 2000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(db_, 2000);  // the settings store shares the file
    char* err = nullptr;
    if (sqlite3_exec(db_, kSchema, nullptr, nullptr, &err) != SQLITE_OK) {
        why = err ? err : sqlite3_errmsg(db_);
        sqlite3_free(err);
        return false;
    }
    const char* insert =
        "INSERT INTO leaderboard_scores (leaderboard, score, user_id, user_name, reported_at) VALUES (?1, ?2, ?3, ?4, ?5)";
    const char* top =
        "SELECT leaderboard, score, user_id, user_name, reported_at FROM leaderboard_scores "
        "WHERE leaderboard = ?1 ORDER BY score DESC, id ASC LIMIT ?2";
    const char* boards = "SELECT DISTINCT leaderboard FROM leaderboard_scores ORDER BY leaderboard";
    if (sqlite3_prepare_v3(db_, insert, -1, SQLITE_PREPARE_PERSISTENT, &insert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, top, -1, SQLITE_PREPARE_PERSISTENT, &top_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, boards, -1, SQLITE_PREPARE_PERSISTENT, &boards_, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db_);  // a table of that name with other columns
        return false;
    }
    return true;
}

// Adds a row for each call, even for a repeated score, and stamps it with the current time.
bool LocalLeaderboard::report(std::string_view leaderboard, std::int64_t score, std::string_view userId,
                              std::string_view userName) {
    if (!insert_) return false;
    sqlite3_reset(insert_);
    bindText(insert_, 1, leaderboard);
    sqlite3_bind_int64(insert_, 2, score);
    bindText(insert_, 3, userId);
    bindText(insert_, 4, userName);
    sqlite3_bind_int64(insert_, 5, static_cast<sqlite3_int64>(std::time(nullptr)));
    const bool ok = sqlite3_step(insert_) == SQLITE_DONE;
    if (!ok)
        Log::error("LEADERBOARD: [" + where_ + "] cannot write the score " + std::to_string(score) + " of '" +
                   std::string(leaderboard) + "': " + sqlite3_errmsg(db_));
    // The reset comes after the error text has been read. It also ends the statement, and clearing
    // the bindings frees the copied strings.
    sqlite3_reset(insert_);
    sqlite3_clear_bindings(insert_);
#ifdef __EMSCRIPTEN__
    if (ok && where_ != ":memory:") WebStorage::changed();  // the browser's copy of the file follows
#endif
    return ok;
}

// Scores 50, 70 and 50 reported in that order, with a limit of 2, give 70 and then the first 50,
// because the lower id wins a tie.
std::vector<LeaderboardEntry> LocalLeaderboard::top(std::string_view leaderboard, int limit) {
    std::vector<LeaderboardEntry> out;
    // SQLite reads a negative LIMIT as no limit at all, so zero and below are turned away here.
    if (!top_ || limit <= 0) return out;
    sqlite3_reset(top_);
    bindText(top_, 1, leaderboard);
    sqlite3_bind_int(top_, 2, limit);
    int rc;
    while ((rc = sqlite3_step(top_)) == SQLITE_ROW) {
        LeaderboardEntry e;
        e.leaderboard = text(top_, 0);
        e.score = sqlite3_column_int64(top_, 1);
        e.userId = text(top_, 2);
        e.userName = text(top_, 3);
        e.reportedAt = sqlite3_column_int64(top_, 4);
        out.push_back(std::move(e));
    }
    // The loop also ends on an error. The rows read up to then are still returned, with a log
    // line.
    if (rc != SQLITE_DONE) Log::error("LEADERBOARD: [" + where_ + "] cannot read the scores: " + sqlite3_errmsg(db_));
    sqlite3_reset(top_);
    sqlite3_clear_bindings(top_);
    return out;
}

std::vector<std::string> LocalLeaderboard::leaderboards() {
    std::vector<std::string> out;
    if (!boards_) return out;
    sqlite3_reset(boards_);
    while (sqlite3_step(boards_) == SQLITE_ROW) out.push_back(text(boards_, 0));
    sqlite3_reset(boards_);
    return out;
}

}  // namespace gr
