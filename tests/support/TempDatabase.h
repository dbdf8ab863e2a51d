#pragma once
// Tests of the stores kept in the settings database: a temporary data folder
// for the file, a quiet log whose recent lines the test reads, and SQL run on
// the file behind the store's back, as another SQLite client would.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "platform/settings/SqliteSettings.h"
#include "support/QuietLogTest.h"
#include "support/TempDir.h"

namespace gr::test {

class TempDatabaseTest : public QuietLogTest {
protected:
    // Where the settings store of dir keeps its file.
    std::filesystem::path settingsFile() const { return dir.path() / SqliteSettings::kFileName; }

    TempDir dir;
};

// Opens the file, runs sql and closes it (on failure too); a fatal test failure when either fails.
inline void rawSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    const int opened = sqlite3_open(file.c_str(), &db);
    const int ran = opened == SQLITE_OK ? sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) : opened;
    const std::string why = db ? sqlite3_errmsg(db) : "no memory for a connection";
    sqlite3_close(db);
    ASSERT_EQ(opened, SQLITE_OK) << file << ": " << why;
    ASSERT_EQ(ran, SQLITE_OK) << file << ": " << sql << ": " << why;
}

}  // namespace gr::test
