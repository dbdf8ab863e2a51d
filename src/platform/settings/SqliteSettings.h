#pragma once
// Stored settings in one SQLite file: table settings(key, type, value), WAL
// journal, every statement prepared with bound parameters. Each write commits
// at once (a killed process keeps it); flush() checkpoints the journal into
// the database with syncs, and syncs the folder once, so what was written
// before a completed flush survives power loss too. Reads come from a cache of
// the table.
//
// A file that is not a database, fails the integrity check or has a foreign
// schema is moved aside (kept, renamed "<file>.corrupt-<n>") and a fresh
// store is started; the game never stops for its settings.
//
// In a browser the file lives on the page's IndexedDB-backed folder: a
// rollback journal instead of WAL, every change written back to the browser's
// storage soon after it, and flush() writes it back at once (WebStorage.h).

#include <filesystem>
#include <map>
#include <string>

#include "platform/settings/Settings.h"

struct sqlite3;
struct sqlite3_stmt;

namespace gr {

class SqliteSettings final : public Settings {
public:
    static constexpr const char* kFileName = "settings.sqlite3";

    // Opens (or creates) the store in dataDir; ":memory:" keeps nothing.
    explicit SqliteSettings(const std::filesystem::path& dataDir);
    ~SqliteSettings() override;
    SqliteSettings(const SqliteSettings&) = delete;
    SqliteSettings& operator=(const SqliteSettings&) = delete;

    // The per-user data folder (the platform's preference-path convention).
    static std::filesystem::path defaultDataDir();

    int getInt(std::string_view key, int fallback = 0) override;
    float getFloat(std::string_view key, float fallback = 0.0f) override;
    std::string getString(std::string_view key, std::string_view fallback = {}) override;
    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;
    bool hasKey(std::string_view key) override;
    std::optional<SettingType> typeOf(std::string_view key) override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    bool flush() override;
    std::vector<SettingEntry> entries() override;

    // Where the store lives; empty for an in-memory store.
    const std::filesystem::path& file() const { return file_; }
    // Set when the file on disk was unusable and moved aside at open.
    const std::filesystem::path& movedAside() const { return movedAside_; }
    bool persistent() const { return !file_.empty(); }

private:
    bool open(const std::filesystem::path& file, std::string& why);
    bool prepareStatements(std::string& why);
    bool loadCache(std::string& why);
    void closeDb();
    void write(const SettingEntry& e);
    void noteChange();  // a browser writes the file back to its storage soon after
    void moveAside();
    bool syncFolder();

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    std::map<std::string, SettingEntry, std::less<>> cache_;
    bool folderSynced_ = false;  // the folder's entry for the file is durable
};

}  // namespace gr
