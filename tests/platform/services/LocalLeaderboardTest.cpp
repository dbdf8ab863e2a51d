// The local leaderboard: a second table in the settings file that keeps its
// scores across runs of the game, orders them, and never lets a text into SQL.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/services/LocalLeaderboard.h"
#include "platform/settings/SqliteSettings.h"
#include "support/TempDatabase.h"

using namespace gr;

namespace {

using LocalLeaderboardTest = test::TempDatabaseTest;

}  // namespace

// The inner scope destroys the first settings object and board before the same path is opened
// again, so the second half can only see what reached the disk. Both tables live in the one file
// that settings.file() names.
TEST_F(LocalLeaderboardTest, ScoresSurviveReopeningBesideTheSettings) {
    {
        SqliteSettings settings(dir.path());
        settings.setInt("totalcash", 1000);
        LocalLeaderboard board(settings.file());
        ASSERT_TRUE(board.persistent());
        EXPECT_TRUE(board.report("highscores", 7, "id-1", "Ana"));
        // The same user reports twice and both rows stay: top() later gives 12 and then 7, not one
        // best score per user.
        EXPECT_TRUE(board.report("highscores", 12, "id-1", "Ana"));
        settings.flush();
    }
    SqliteSettings settings(dir.path());
    EXPECT_EQ(settings.getInt("totalcash"), 1000);  // the settings table is untouched
    // The one entry is totalcash; the rows of the leaderboard must not be listed as settings.
    EXPECT_EQ(settings.entries().size(), 1u);
    LocalLeaderboard board(settings.file());
    auto top = board.top("highscores");
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].score, 12);
    EXPECT_EQ(top[0].userName, "Ana");
    EXPECT_EQ(top[1].score, 7);
    // The board stays open across the deletion and is asked again, so its two rows must still be
    // found.
    settings.deleteAll();  // deleting the settings keeps the scores
    EXPECT_EQ(board.top("highscores").size(), 2u);
}

TEST_F(LocalLeaderboardTest, BestFirstEqualScoresByWhoCameFirstLimitedAndPerBoard) {
    LocalLeaderboard board(":memory:");
    board.report("a", 5, "1", "first");
    board.report("a", 9, "2", "best");
    board.report("a", 5, "3", "second");
    // This 100 would lead if the boards were mixed, so its absence from the top of "a" shows the
    // filter at work.
    board.report("b", 100, "4", "other");
    // The full order is 9, 5 (first), 5 (second). A limit of 2 drops the later of the two equal
    // scores, so the tie rule decides who is returned.
    auto top = board.top("a", 2);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].userName, "best");
    EXPECT_EQ(top[1].userName, "first");
    EXPECT_EQ(board.top("a").size(), 3u);
    EXPECT_EQ(board.leaderboards(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(board.top("none").empty());
}

TEST_F(LocalLeaderboardTest, TextsAreBoundNeverPartOfTheStatement) {
    LocalLeaderboard board(":memory:");
    // Pasted into SQL text, the quote would end the string and the rest would run as a statement
    // that drops the table. Bound as a value it is just an odd name.
    const std::string nasty = "x'); DROP TABLE leaderboard_scores; --";
    EXPECT_TRUE(board.report(nasty, 3, nasty, "O'Brien \"quoted\""));
    auto top = board.top(nasty);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].userName, "O'Brien \"quoted\"");
    EXPECT_EQ(top[0].leaderboard, nasty);
    // Reading again shows that the first query, which took the same text, left the table in place.
    EXPECT_EQ(board.top(nasty).size(), 1u);
}

TEST_F(LocalLeaderboardTest, ABigScoreKeepsAllItsDigits) {
    LocalLeaderboard board(":memory:");
    // This is 2^53 + 1. The nearest doubles end in 992 and 994, so a trip through a double would
    // change the last digit.
    board.report("a", 9'007'199'254'740'993LL, "1", "far");  // not exact as a double
    EXPECT_EQ(board.top("a")[0].score, 9'007'199'254'740'993LL);
}

TEST_F(LocalLeaderboardTest, AForeignTableOfTheSameNameKeepsScoresInMemoryWithALine) {
    // The path outlives the block because the settings object must be gone before the table is
    // planted in its file.
    std::filesystem::path file;
    {
        SqliteSettings settings(dir.path());
        file = settings.file();
    }
    // The planted table has the right name but none of the columns a score needs, so the board
    // must detect the mismatch itself.
    ASSERT_NO_FATAL_FAILURE(test::rawSql(file, "CREATE TABLE leaderboard_scores (something_else TEXT)"));
    LocalLeaderboard board(file);
    EXPECT_FALSE(board.persistent());
    EXPECT_TRUE(Log::contains("LEADERBOARD: [" + file.string() + "] cannot hold the scores"));
    EXPECT_TRUE(board.report("a", 1, "1", "p"));  // the session still has a leaderboard
    EXPECT_EQ(board.top("a").size(), 1u);
}

TEST_F(LocalLeaderboardTest, AMissingFileIsNotCreated) {
    // The folder is missing as well as the file, and opening the board may create neither.
    auto file = dir / "nowhere" / "settings.sqlite3";
    LocalLeaderboard board(file);
    EXPECT_FALSE(board.persistent());
    EXPECT_FALSE(std::filesystem::exists(file));
}
