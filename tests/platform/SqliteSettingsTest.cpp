// The stored settings on SQLite: types kept apart, defaults for absent keys,
// durability across reopen, and a corrupt file moved aside without a crash.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/settings/SqliteSettings.h"
#include "support/TempDatabase.h"

using namespace gr;

namespace {

using SqliteSettingsTest = test::TempDatabaseTest;

}  // namespace

// Runs SqliteSettings on a temporary folder and mostly proves storage by opening a second store
// there and reading the values back. Other tests damage the file, edit it with raw SQL or hold it
// open from another connection, then check the fallback and the logged line. A getter gives its
// type's default when the key is absent or holds another type.
TEST_F(SqliteSettingsTest, AbsentKeysReadAsTheirTypeDefaults) {
    SqliteSettings s(dir.path());
    EXPECT_EQ(s.getInt("GameStart"), 0);
    EXPECT_EQ(s.getFloat("longestfight"), 0.0f);
    EXPECT_EQ(s.getString("playerdata_key"), "");
    EXPECT_FALSE(s.hasKey("StoryPlayed"));
}

TEST_F(SqliteSettingsTest, TheThreeTypesAreKeptApart) {
    SqliteSettings s(dir.path());
    s.setInt("totalcash", 1000);
    s.setFloat("longestfight", 1.25f);
    s.setString("playertruck_0locked", "no");
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
        SettingType type;
    };
    // Each row reads one key through all three getters; only the one matching the stored type
    // returns the value, the others give 0 or empty text.
    const Case cases[] = {
        {"totalcash", 1000, 0.0f, "", SettingType::Int},
        {"longestfight", 0, 1.25f, "", SettingType::Float},
        {"playertruck_0locked", 0, 0.0f, "no", SettingType::String},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s.getInt(c.key), c.asInt) << c.key;
        EXPECT_EQ(s.getFloat(c.key), c.asFloat) << c.key;
        EXPECT_EQ(s.getString(c.key), c.asString) << c.key;
        EXPECT_EQ(s.typeOf(c.key), c.type) << c.key;
    }
    // Rewriting with another type replaces the type too.
    s.setString("totalcash", "lots");
    EXPECT_EQ(s.getInt("totalcash"), 0);
    EXPECT_EQ(s.getString("totalcash"), "lots");
}

TEST_F(SqliteSettingsTest, ValuesSurviveReopeningAndDeletesToo) {
    {
        // The block closes the first store, so the second has to read from the file.
        SqliteSettings s(dir.path());
        s.setInt("totalcash", 2500);
        s.setFloat("longestfight", 0.5f);
        s.setString("playerdata_key", "{\"launguageName\":\"Chinese_txt.json\"}");
        s.setInt("StoryPlayed", 1);
        s.deleteKey("StoryPlayed");
        s.flush();
    }
    SqliteSettings s(dir.path());
    EXPECT_EQ(s.getInt("totalcash"), 2500);
    EXPECT_FLOAT_EQ(s.getFloat("longestfight"), 0.5f);
    EXPECT_EQ(s.getString("playerdata_key"), "{\"launguageName\":\"Chinese_txt.json\"}");
    EXPECT_FALSE(s.hasKey("StoryPlayed"));
    s.deleteAll();
    EXPECT_TRUE(s.entries().empty());
}

TEST_F(SqliteSettingsTest, WritesWithoutFlushSurviveTheProcessBeingKilled) {
    // Each write commits; a process killed before it flushes keeps what it wrote.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child must leave by _exit; returning would run the remaining tests a second time in the
    // child process.
    if (pid == 0) {
        SqliteSettings s(dir.path());
        s.setInt("totalcash", 1020);
        s.setString("playertruck_3locked", "no");
        _exit(0);  // no destructor, no flush: like a kill
    }
    int status = 0;
    // Waits until the child has ended, so its writes are complete before the parent opens the
    // file.
    waitpid(pid, &status, 0);
    SqliteSettings s(dir.path());
    EXPECT_EQ(s.getInt("totalcash"), 1020);
    EXPECT_EQ(s.getString("playertruck_3locked"), "no");
}

TEST_F(SqliteSettingsTest, KeysWithQuotesAndSqlAreStoredAsText) {
    SqliteSettings s(dir.path());
    // Pasted into a statement, this key would end the string and drop the table. Both it and the
    // value with its two kinds of quotes must come back unchanged.
    const std::string nasty = "x'); DROP TABLE settings; --";
    s.setString(nasty, "v'\"");
    s.setInt("after", 1);
    EXPECT_EQ(s.getString(nasty), "v'\"");
    // Opened while the first store is still open, so it sees what that one has committed.
    SqliteSettings again(dir.path());
    EXPECT_EQ(again.getString(nasty), "v'\"");
    EXPECT_EQ(again.getInt("after"), 1);
}

TEST_F(SqliteSettingsTest, CorruptFileIsMovedAsideAndFreshSettingsStart) {
    // The file holds 4096 letters x and some text, and so lacks the header of an SQLite database.
    auto file = dir.write(SqliteSettings::kFileName, std::string(4096, 'x') + "this is not a database");
    SqliteSettings s(dir.path());
    EXPECT_TRUE(s.persistent());
    EXPECT_FALSE(s.movedAside().empty());
    EXPECT_TRUE(std::filesystem::exists(s.movedAside())) << "the bad file is kept for the player";
    EXPECT_TRUE(Log::contains("was unusable"));
    s.setInt("totalcash", 1000);
    s.flush();
    SqliteSettings again(dir.path());
    EXPECT_EQ(again.getInt("totalcash"), 1000);
    // The second store finds the new file usable and moves nothing.
    EXPECT_TRUE(again.movedAside().empty());
}

TEST_F(SqliteSettingsTest, AValueOfTheWrongStoredTypeReadsAsAbsent) {
    {
        // The store is closed again before the raw statement edits its file.
        SqliteSettings s(dir.path());
        s.setInt("totalcash", 5);
        s.flush();
    }
    // Another program wrote text under an int key.
    ASSERT_NO_FATAL_FAILURE(test::rawSql(settingsFile(), "UPDATE settings SET value = 'lots' WHERE key = 'totalcash'"));
    SqliteSettings s(dir.path());
    // The row still exists, but its text does not fit the recorded int type, so even hasKey denies
    // it.
    EXPECT_FALSE(s.hasKey("totalcash"));
    EXPECT_EQ(s.getInt("totalcash"), 0);
    EXPECT_TRUE(Log::contains("key 'totalcash' holds a value that is not a int"));
}

TEST_F(SqliteSettingsTest, UnusableDataFolderFallsBackToMemoryWithAClearLine) {
    // A file stands where the data folder should be: nothing can be created there.
    auto blocker = dir.write("blocked", "a file, not a folder");
    SqliteSettings s(blocker / "data");
    EXPECT_FALSE(s.persistent());
    // Values still work within the session, although nothing reaches a file.
    s.setInt("totalcash", 7);
    EXPECT_EQ(s.getInt("totalcash"), 7);
    EXPECT_TRUE(Log::contains("settings will not be kept this session"));
}

TEST_F(SqliteSettingsTest, AFlushKeptFromTheDatabaseByAnotherReaderSaysItIsIncomplete) {
    SqliteSettings s(dir.path());
    s.setInt("totalcash", 1000);
    ASSERT_TRUE(s.flush());
    // Another connection (the leaderboard's, a settings tool) holds an older snapshot open.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(settingsFile().c_str(), &other), SQLITE_OK);
    // BEGIN alone takes no snapshot in SQLite; the SELECT does, and the open transaction then
    // holds it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN; SELECT count(*) FROM settings;", nullptr, nullptr, nullptr), SQLITE_OK);
    // The write itself succeeds beside the open reader; it is the flush that reports failure.
    s.setInt("totalcash", 1020);
    EXPECT_FALSE(s.flush()) << "the new page could not reach the database: not durable against power loss";
    EXPECT_TRUE(Log::contains("flush incomplete: another connection kept"));
    // Ending the transaction releases the snapshot, so the same flush can now finish.
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(s.flush());
    SqliteSettings again(dir.path());
    EXPECT_EQ(again.getInt("totalcash"), 1020);
}

TEST_F(SqliteSettingsTest, AnInMemoryStoreNeverClaimsADurableFlush) {
    SqliteSettings s(":memory:");
    s.setInt("totalcash", 5);
    // The value was accepted, but with no file behind it flush must return false.
    EXPECT_FALSE(s.flush());
}
