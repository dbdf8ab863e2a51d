// The string table loader: exact fields, ids, skipped and bad rows.
#include <gtest/gtest.h>

#include "localization/StringTable.h"
#include "platform/core/Log.h"

using namespace gr;

namespace {
// Clearing the recent log at the start lets a case's checks on Log see only what its own parse
// reported. The destructor ends quiet mode even when an ASSERT leaves the test early.
struct Quiet {
    Quiet() {
        Log::setQuiet(true);
        Log::clearRecent();
    }
    ~Quiet() { Log::setQuiet(false); }
};
}  // namespace

TEST(StringTableTest, RowsKeepTheirFieldsExactlyAndInFileOrder) {
    Quiet q;
    StringTable t;
    // Of the five rows the third and fourth have an empty key and are dropped, so three remain.
    // The last row has no line feed after it and must still be read.
    t.parse("7,Loading,Loading...,加载中...\nx,btnGo,Go,出发\n3,,orphan,孤儿\n,,,\n8,Loading,Loading!,加载!", "table");
    ASSERT_EQ(t.quests.size(), 3u);
    EXPECT_EQ(t.quests[0].id, 7);
    EXPECT_EQ(t.quests[0].key, "Loading");
    EXPECT_EQ(t.quests[0].lug_zh, "加载中...");
    EXPECT_EQ(t.quests[1].id, 0) << "a first field that is not a number gives id 0";
    EXPECT_EQ(t.quests[1].key, "btnGo") << "and the row is still used";
    EXPECT_EQ(t.strKey, (std::vector<std::string>{"Loading", "btnGo", "Loading"})) << "duplicates stay, in order";
    EXPECT_EQ(t.strConvertEn[2], "Loading!");
    EXPECT_TRUE(Log::recent().empty()) << "empty-key rows are skipped silently";
}

TEST(StringTableTest, CarriageReturnsAreKeptInTheLastField) {
    Quiet q;
    StringTable t;
    // Rows end at the line feed alone, so the '\r' before it stays as the last character of the
    // Chinese field.
    t.parse("1,Loading,Loading,加载\r\n2,PleaseWait,Please wait,请稍候\r\n", "table");
    ASSERT_EQ(t.quests.size(), 2u);
    EXPECT_EQ(t.quests[0].lug_en, "Loading");
    EXPECT_EQ(t.quests[0].lug_zh, "加载\r");
    EXPECT_EQ(t.quests[1].lug_zh, "请稍候\r");
}

TEST(StringTableTest, BadRowsAreReportedWithTheirLineAndSkipped) {
    Quiet q;
    StringTable t;
    t.parse("1,Loading,Loading,加载\n2,OpssNotCash,no cash\n\nlonely\n3,PleaseWait,Please wait,请稍候\n", "ChangeLaunuage_text");
    ASSERT_EQ(t.quests.size(), 2u);
    EXPECT_EQ(t.quests[1].key, "PleaseWait");
    EXPECT_TRUE(Log::contains("LOCALIZATION: [ChangeLaunuage_text] line 2: expected id,key,English,Chinese; row skipped"));
    EXPECT_TRUE(Log::contains("line 4:"));
    EXPECT_EQ(Log::count("row skipped"), 2u) << "the blank line and the final line feed are not errors";
}

TEST(StringTableTest, ATableOfOnlyLineFeedsIsEmptyAndQuiet) {
    Quiet q;
    StringTable t;
    t.parse("\n\n\n", "table");
    EXPECT_TRUE(t.quests.empty());
    EXPECT_TRUE(t.strKey.empty());
    EXPECT_TRUE(Log::recent().empty());
}
