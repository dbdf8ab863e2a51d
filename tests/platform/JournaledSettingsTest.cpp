// The settings journal the crash tests read: one JSON line before and after
// every write and flush, in order, with what was written; the store behind it
// works as it does without one.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/settings/JournaledSettings.h"
#include "platform/settings/SqliteSettings.h"
#include "support/TempDir.h"

using namespace gr;
using nlohmann::json;

namespace {

// Sends settings calls through a JournaledSettings wrapper, then compares the journal file with
// the expected records and looks into the wrapped SqliteSettings store. The reader parses one JSON
// value per line and throws on a malformed one. A file that cannot be opened gives an empty list,
// so a caller has to check the count before it indexes.
std::vector<json> readJournal(const std::filesystem::path& p) {
    std::vector<json> out;
    std::ifstream in(p);
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
}

}  // namespace

TEST(JournaledSettingsTest, EveryWriteAndFlushIsBracketedInOrder) {
    test::TempDir dir;
    SqliteSettings store(dir / "data");
    {
        // The inner block ends the wrapper before the journal is read back, while the store lives
        // on for the last check.
        JournaledSettings j(store, dir / "journal.jsonl");
        ASSERT_TRUE(j.isOpen());
        j.setInt("totalcash", 1020);
        // 0.25 is exact in binary, so the float reaches the journal as the same number as the
        // double expected below.
        j.setFloat("longestfight", 0.25f);
        j.setString("playerdata_key", "{\"launguageName\":\"Chinese\"}");
        j.deleteKey("StoryPlayed");
        EXPECT_TRUE(j.flush());
        j.deleteAll();
        // The value 1020 was wiped by deleteAll, so the given default comes back. The read leaves
        // no line: the journal ends with number 6.
        EXPECT_EQ(j.getInt("totalcash", 7), 7) << "reads go to the store";
    }
    // Six operations give twelve lines. Both lines of a pair share one number, and only the end of
    // a flush carries a result.
    const json expected[] = {
        {{"seq", 1}, {"at", "begin"}, {"op", "set"}, {"key", "totalcash"}, {"type", "int"}, {"value", 1020}},
        {{"seq", 1}, {"at", "end"}},
        {{"seq", 2}, {"at", "begin"}, {"op", "set"}, {"key", "longestfight"}, {"type", "float"}, {"value", 0.25}},
        {{"seq", 2}, {"at", "end"}},
        {{"seq", 3}, {"at", "begin"}, {"op", "set"}, {"key", "playerdata_key"}, {"type", "string"},
         {"value", "{\"launguageName\":\"Chinese\"}"}},
        {{"seq", 3}, {"at", "end"}},
        {{"seq", 4}, {"at", "begin"}, {"op", "delete"}, {"key", "StoryPlayed"}},
        {{"seq", 4}, {"at", "end"}},
        {{"seq", 5}, {"at", "begin"}, {"op", "flush"}},
        {{"seq", 5}, {"at", "end"}, {"ok", true}},
        {{"seq", 6}, {"at", "begin"}, {"op", "deleteAll"}},
        {{"seq", 6}, {"at", "end"}},
    };
    std::vector<json> lines = readJournal(dir / "journal.jsonl");
    // Has to stop the test on a mismatch, since the loop indexes the expected array by the
    // journal's length.
    ASSERT_EQ(lines.size(), std::size(expected));
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    EXPECT_TRUE(store.entries().empty());
}

TEST(JournaledSettingsTest, AJournalThatCannotBeOpenedIsNamedAndTheStoreStillWorks) {
    test::TempDir dir;
    Log::setQuiet(true);
    Log::clearRecent();
    SqliteSettings store(":memory:");
    JournaledSettings j(store, dir / "no-such-folder" / "journal.jsonl");
    EXPECT_FALSE(j.isOpen());
    j.setInt("totalcash", 3);
    // Asked of the store directly, which shows that the write passed through the wrapper.
    EXPECT_EQ(store.getInt("totalcash"), 3);
    EXPECT_TRUE(Log::contains("no-such-folder/journal.jsonl] cannot open the journal"));
    Log::setQuiet(false);
}
