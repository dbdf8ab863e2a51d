/*
 * Keeps the settings in one SQLite table, with a copy of its readable rows in memory. Opening
 * checks the database and fills cache_; after that reads are answered from the cache alone, while
 * each write changes the cache first and then commits its row through a prepared statement. A file
 * that cannot be used is moved aside for a fresh one, and if that fails too an in-memory database
 * takes over. A committed write outlives a killed process, but outliving a power loss takes a
 * successful flush().
 */
#include "platform/settings/SqliteSettings.h"

#include <sqlite3.h>

#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <limits>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/core/Log.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/WebStorage.h"
#endif

namespace gr {

namespace fs = std::filesystem;

namespace {

// The value column has no declared type, so SQLite keeps each value in the form it was bound with;
// loadCache() checks that form against the type column. The three words must match
// settingTypeName(), or writes fail the CHECK.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value NOT NULL)";

// A null handle means SQLite could not even allocate the connection.
std::string errmsg(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// The error text is allocated by SQLite: it is copied into why first, then released with
// sqlite3_free, which accepts null.
bool exec(sqlite3* db, const char* sql, std::string& why) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        why = err ? err : errmsg(db);
        sqlite3_free(err);
        return false;
    }
    return true;
}

// The key is held twice, as the cache's key and in the entry, so write() needs only the entry.
SettingEntry makeEntry(std::string_view key) {
    SettingEntry e;
    e.key.assign(key);
    return e;
}

}  // namespace

// SDL hands over a string that must be released with SDL_free. When it has no folder to offer, the
// data goes under the working directory.
fs::path SqliteSettings::defaultDataDir() {
    char* p = SDL_GetPrefPath("Gunroad", "Gunroad");
    if (!p) return fs::path(".") / "gunroad-data";
    fs::path out(p);
    SDL_free(p);
    return out;
}

// Tries the file, then a fresh file in its place, then memory, going on only when the step before
// failed. Errors are logged rather than thrown, so the object always comes into being.
SqliteSettings::SqliteSettings(const fs::path& dataDir) {
    std::string why;
    if (dataDir == ":memory:") {
        if (!open(":memory:", why)) Log::error("SETTINGS: cannot open an in-memory store: " + why);
        return;
    }
    std::error_code ec;
    // The result is not tested: if the folder is still missing, open() fails and supplies the
    // reason.
    fs::create_directories(dataDir, ec);
    fs::path file = dataDir / kFileName;
    file_ = file;  // set first: what open() says about a bad value names the file
    if (open(file, why)) return;
    // A failed open() can leave a connection, statements or part of the cache behind; all must go
    // before the file is renamed or another is opened.
    closeDb();
    bool exists = fs::exists(file, ec);
    if (exists) {
        // The file is there but unusable: keep it for the player, start afresh.
        file_ = file;
        // This may fail without a word; the next open() then meets the same bad file and reports
        // why.
        moveAside();
        std::string why2;
        if (open(file, why2)) {
            Log::error("SETTINGS: [" + file.string() + "] was unusable (" + why + "); moved aside to [" +
                       movedAside_.string() + "]; starting with fresh settings");
            return;
        }
        closeDb();
        why = why2;
    }
    // No file stands behind the store from here on, so its name must not appear in later messages
    // or make the session look persistent.
    file_.clear();
    Log::error("SETTINGS: cannot open [" + file.string() + "]: " + why + "; settings will not be kept this session");
    std::string why3;
    if (!open(":memory:", why3)) Log::error("SETTINGS: cannot open an in-memory store: " + why3);
}

SqliteSettings::~SqliteSettings() {
    if (db_ && persistent()) flush();
    closeDb();
}

void SqliteSettings::closeDb() {
    // Statements are finalized before their connection closes. Finalizing null does nothing, so
    // this also works after an open() that stopped halfway, and clearing the pointers lets it run
    // twice.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    sqlite3_finalize(removeAll_);
    upsert_ = remove_ = removeAll_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    // Entries read from an unusable file must not mix with those of the next one.
    cache_.clear();
}

// Takes the first free name from .corrupt-1 to .corrupt-999, so earlier rescued files are never
// overwritten: with 1 taken, the file becomes .corrupt-2. movedAside_ is set only when the rename
// worked.
void SqliteSettings::moveAside() {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        fs::path target = file_;
        target += ".corrupt-" + std::to_string(n);
        if (fs::exists(target, ec)) continue;
        fs::rename(file_, target, ec);
        if (ec) {
            // Cannot rename (read-only folder?): leave it, the open below will say why.
            return;
        }
        // The -wal file can hold commits not yet in the main file, so it travels with it under the
        // matching name. Left behind, it would lie beside the fresh database of the old name.
        for (const char* side : {"-wal", "-shm"}) {
            fs::path s = file_;
            s += side;
            fs::path t = target;
            t += side;
            if (fs::exists(s, ec)) fs::rename(s, t, ec);
        }
        movedAside_ = target;
        return;
    }
}

// Connects, configures, verifies, creates the table, then prepares and loads, each step needing
// the ones before. On failure why holds the reason and db_ may still be open, so closeDb() must
// run before another file is tried.
bool SqliteSettings::open(const fs::path& file, std::string& why) {
    // NOMUTEX leaves out SQLite's lock on the connection, so only one thread at a time may use
    // this store.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.string().c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        why = errmsg(db_);
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to two seconds for a lock held by another connection before reporting busy.
    sqlite3_busy_timeout(db_, 2000);
    // A file that is not a database fails here, at its first read.
#ifdef __EMSCRIPTEN__
    // A browser's file system has no shared memory for a WAL index; a rollback journal
    // gives the same whole commits, and the page writes the file back to IndexedDB.
    if (!exec(db_, "PRAGMA journal_mode=DELETE", why)) return false;
#else
    // An in-memory database ignores this and keeps its own journal mode without an error, so both
    // kinds take the same path.
    if (!exec(db_, "PRAGMA journal_mode=WAL", why)) return false;
#endif
    // NORMAL in WAL mode: every commit survives a killed process; flush() syncs for power loss.
    if (!exec(db_, "PRAGMA synchronous=NORMAL", why)) return false;
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr) != SQLITE_OK) {
        why = errmsg(db_);
        return false;
    }
    // An intact database answers with the single row "ok" and a damaged one with descriptions of
    // its problems, so the first row settles it. The check reads the whole database at each open.
    bool intact = sqlite3_step(check) == SQLITE_ROW &&
                  std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!intact) {
        why = "integrity check failed";
        return false;
    }
    // A table that already exists is left as it is, so a different layout only shows up when the
    // statements are prepared or the rows loaded.
    if (!exec(db_, kSchema, why)) return false;
    return prepareStatements(why) && loadCache(why);
}

bool SqliteSettings::prepareStatements(std::string& why) {
    const char* upsert =
        "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
    // The flag tells SQLite these statements will be kept and reused. If a later one fails,
    // closeDb() finalizes those already made. The upsert replaces the type along with the value,
    // so a key can change type without being deleted.
    if (sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, "DELETE FROM settings WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &remove_, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v3(db_, "DELETE FROM settings", -1, SQLITE_PREPARE_PERSISTENT, &removeAll_, nullptr) != SQLITE_OK) {
        why = errmsg(db_);
        return false;
    }
    return true;
}

bool SqliteSettings::loadCache(std::string& why) {
    cache_.clear();
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM settings", -1, &q, nullptr) != SQLITE_OK) {
        why = "unexpected table layout: " + errmsg(db_);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(q, 0);
        const unsigned char* t = sqlite3_column_text(q, 1);
        if (!k || !t) continue;
        SettingEntry e;
        e.key = reinterpret_cast<const char*>(k);
        std::string type = reinterpret_cast<const char*>(t);
        // Read before any value is fetched from this column, because a converting fetch can make
        // the reported type meaningless.
        int storage = sqlite3_column_type(q, 2);
        // Both columns must agree: "int" with the text '5' is refused, while "float" with the
        // integer 4 is read as 4.0.
        if (type == "int" && storage == SQLITE_INTEGER) {
            e.type = SettingType::Int;
            e.intValue = sqlite3_column_int64(q, 2);
        } else if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            e.type = SettingType::Float;
            e.floatValue = sqlite3_column_double(q, 2);
        } else if (type == "string" && storage == SQLITE_TEXT) {
            e.type = SettingType::String;
            e.stringValue = reinterpret_cast<const char*>(sqlite3_column_text(q, 2));
        } else {
            // The row stays in the table and only the cache lacks it, so hasKey() says no and a
            // later set replaces it.
            Log::error("SETTINGS: [" + file_.string() + "] key '" + e.key + "' holds a value that is not a " + type +
                       "; read as absent");
            continue;
        }
        // The pair's key is built before its value, so e.key is copied before e is moved from.
        cache_.emplace(e.key, std::move(e));
    }
    sqlite3_finalize(q);
    // The loop also ends on a read error. A half-filled cache is refused, since its missing keys
    // would pass for absent settings.
    if (rc != SQLITE_DONE) {
        why = errmsg(db_);
        return false;
    }
    return true;
}

// The caller has already changed the cache, so after a failed write this session still sees the
// new value while the table keeps the old one.
void SqliteSettings::write(const SettingEntry& e) {
    // Without a prepared statement, settings live in the cache alone.
    if (!upsert_) return;
    sqlite3_reset(upsert_);
    // SQLITE_TRANSIENT has SQLite copy the text; the type name below is a literal that outlives
    // the statement, so it needs no copy.
    sqlite3_bind_text(upsert_, 1, e.key.data(), static_cast<int>(e.key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert_, 2, settingTypeName(e.type), -1, SQLITE_STATIC);
    switch (e.type) {
        case SettingType::Int: sqlite3_bind_int64(upsert_, 3, e.intValue); break;
        case SettingType::Float: sqlite3_bind_double(upsert_, 3, e.floatValue); break;
        case SettingType::String:
            sqlite3_bind_text(upsert_, 3, e.stringValue.data(), static_cast<int>(e.stringValue.size()), SQLITE_TRANSIENT);
            break;
    }
    if (sqlite3_step(upsert_) != SQLITE_DONE) Log::error("SETTINGS: cannot write '" + e.key + "': " + errmsg(db_));
    sqlite3_reset(upsert_);
    // Frees the copied texts and leaves no value behind for the next write.
    sqlite3_clear_bindings(upsert_);
    noteChange();
}

// Another type gives the fallback, with no conversion. The table can hold wider integers than
// setInt() writes, so they are clamped: 5000000000 reads as 2147483647.
int SqliteSettings::getInt(std::string_view key, int fallback) {
    auto it = cache_.find(key);
    if (it == cache_.end() || it->second.type != SettingType::Int) return fallback;
    long long v = it->second.intValue;
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// A key stored as an int gives the fallback here, even when its value would fit a float.
float SqliteSettings::getFloat(std::string_view key, float fallback) {
    auto it = cache_.find(key);
    if (it == cache_.end() || it->second.type != SettingType::Float) return fallback;
    return static_cast<float>(it->second.floatValue);
}

std::string SqliteSettings::getString(std::string_view key, std::string_view fallback) {
    auto it = cache_.find(key);
    if (it == cache_.end() || it->second.type != SettingType::String) return std::string(fallback);
    return it->second.stringValue;
}

void SqliteSettings::setInt(std::string_view key, int value) {
    auto it = cache_.find(key);
    if (it == cache_.end()) it = cache_.emplace(std::string(key), makeEntry(key)).first;
    SettingEntry& e = it->second;
    e.type = SettingType::Int;
    e.intValue = value;
    // The key may have been a string before; its old text must not linger in what entries()
    // returns.
    e.stringValue.clear();
    write(e);
}

void SqliteSettings::setFloat(std::string_view key, float value) {
    auto it = cache_.find(key);
    if (it == cache_.end()) it = cache_.emplace(std::string(key), makeEntry(key)).first;
    SettingEntry& e = it->second;
    e.type = SettingType::Float;
    // Widening to double is exact, so getFloat() returns the same float.
    e.floatValue = value;
    e.stringValue.clear();
    write(e);
}

void SqliteSettings::setString(std::string_view key, std::string_view value) {
    auto it = cache_.find(key);
    if (it == cache_.end()) it = cache_.emplace(std::string(key), makeEntry(key)).first;
    SettingEntry& e = it->second;
    // Numbers from an earlier type stay in their fields, so readers of an entry must go by type to
    // know which field counts.
    e.type = SettingType::String;
    e.stringValue.assign(value);
    write(e);
}

bool SqliteSettings::hasKey(std::string_view key) { return cache_.find(key) != cache_.end(); }

std::optional<SettingType> SqliteSettings::typeOf(std::string_view key) {
    auto it = cache_.find(key);
    if (it == cache_.end()) return std::nullopt;
    return it->second.type;
}

// The row is deleted even when the cache has no such key, because the table may hold one that
// loadCache() refused. An absent key is no error.
void SqliteSettings::deleteKey(std::string_view key) {
    auto it = cache_.find(key);
    if (it != cache_.end()) cache_.erase(it);
    if (!remove_) return;
    sqlite3_reset(remove_);
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(remove_) != SQLITE_DONE) Log::error("SETTINGS: cannot delete '" + std::string(key) + "': " + errmsg(db_));
    sqlite3_reset(remove_);
    noteChange();
}

// Also clears rows the cache never took in. It is one statement, so the table loses all of them or
// none.
void SqliteSettings::deleteAll() {
    cache_.clear();
    if (!removeAll_) return;
    sqlite3_reset(removeAll_);
    if (sqlite3_step(removeAll_) != SQLITE_DONE) Log::error("SETTINGS: cannot delete all keys: " + errmsg(db_));
    sqlite3_reset(removeAll_);
    noteChange();
}

void SqliteSettings::noteChange() {
#ifdef __EMSCRIPTEN__
    // Each write is committed to the browser's in-memory files; it reaches IndexedDB soon after.
    if (persistent()) WebStorage::changed();
#endif
}

bool SqliteSettings::flush() {
    // An in-memory store has nothing to make durable, so it reports false.
    if (!db_ || !persistent()) return false;
#ifdef __EMSCRIPTEN__
    // Every commit is already in the file; what lasts is the browser's copy of it.
    if (WebStorage::persist()) return true;
    Log::error("SETTINGS: [" + file_.string() + "] flush failed: this browser refused its storage; the settings last until the page is closed");
    return false;
#endif
    // FULL: the journal is synced, copied into the database, and the database synced.
    // It reports, rather than fails, when a reader on another connection (the
    // leaderboard's) kept it from copying everything: that is an incomplete flush.
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA wal_checkpoint(FULL)", -1, &q, nullptr) != SQLITE_OK) {
        Log::error("SETTINGS: [" + file_.string() + "] flush failed: " + errmsg(db_));
        return false;
    }
    int rc = sqlite3_step(q);
    bool busy = rc == SQLITE_ROW && sqlite3_column_int(q, 0) != 0;
    int logged = rc == SQLITE_ROW ? sqlite3_column_int(q, 1) : 0;
    int copied = rc == SQLITE_ROW ? sqlite3_column_int(q, 2) : 0;
    sqlite3_finalize(q);
    if (rc != SQLITE_ROW) {
        Log::error("SETTINGS: [" + file_.string() + "] flush failed: " + errmsg(db_));
        return false;
    }
    // With 12 pages logged and 9 copied, 3 exist only in the journal and the flush counts as
    // failed.
    if (busy || copied < logged) {
        Log::error("SETTINGS: [" + file_.string() + "] flush incomplete: another connection kept " +
                   std::to_string(logged - copied) + " journal pages from the database; they are kept in the journal");
        return false;
    }
    return syncFolder();
}

bool SqliteSettings::syncFolder() {
    // A new file's name lives in its folder: sync that once, or power loss can lose the whole file.
    if (folderSynced_) return true;
#ifndef _WIN32
    // A path without a folder part means the working directory. Opening a folder for reading is
    // enough to sync it.
    int fd = ::open(file_.parent_path().empty() ? "." : file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0 || ::fsync(fd) != 0) {
        // Logged before the close below, which could change errno.
        Log::error("SETTINGS: [" + file_.parent_path().string() + "] cannot sync the folder: " + std::strerror(errno));
        if (fd >= 0) ::close(fd);
        return false;
    }
    ::close(fd);
#endif
    // Set only on success, so a failed sync is tried again by the next flush.
    folderSynced_ = true;
    return true;
}

// Copies come out in the cache's own order, so the sorting that Settings promises depends on
// cache_ being ordered by key.
std::vector<SettingEntry> SqliteSettings::entries() {
    std::vector<SettingEntry> out;
    out.reserve(cache_.size());
    for (const auto& [k, e] : cache_) out.push_back(e);
    return out;
}

}  // namespace gr
