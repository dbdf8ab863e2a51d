// Game services: sign-in and score report answered from the development
// settings, off Android refused, reports kept in the local leaderboard, and
// the leaderboard display listing the best.
#include <gtest/gtest.h>

#include <optional>

#include "platform/services/GameServices.h"
#include "platform/services/ServiceSettings.h"
#include "support/ServicesEnv.h"
#include "support/TempDir.h"

using namespace gr;

// Checks sign-in, score reports and the leaderboard display against the development settings.
// Calls to authenticate and reportScore are answered through a callback once time has moved on, so
// the tests run the environment's clock before they look at the result. Accepted reports land in
// the local leaderboard, which the display then reads: as log lines when headless, as a
// full-screen view in a window. The platform kind overrides the settings, and off Android the
// requests are refused.
TEST(GameServicesTest, SignInAnswersInALaterFrameWithThePlayerFromTheSettings) {
    struct Case {
        bool android;
        const char* signin;  // nullptr: not set
        bool ok;
    };
    // With no setting, sign-in succeeds. The last case asks for success on the desktop and must
    // still fail.
    const Case cases[] = {{true, nullptr, true}, {true, "success", true}, {true, "failure", false}, {false, "success", false}};
    for (const Case& c : cases) {
        test::ServicesEnv env;
        PlatformInfo::setKind(c.android ? PlatformInfo::Kind::Android : PlatformInfo::Kind::Desktop);
        if (c.signin) env.settings.setString(ServiceSettings::kSignIn, c.signin);
        env.settings.setString(ServiceSettings::kUserName, "Ana");
        env.settings.setString(ServiceSettings::kUserId, "g-42");
        env.settings.setInt(ServiceSettings::kUnderage, 1);
        // Empty until the callback runs, which tells "no answer yet" apart from an answer of
        // false.
        std::optional<bool> answer;
        GameServices& g = env.services->games();
        g.authenticate([&](bool ok) { answer = ok; });
        EXPECT_FALSE(answer.has_value());
        env.seconds(GameServices::kReplySeconds + 0.02);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, c.ok);
        EXPECT_EQ(g.localUser().authenticated, c.ok);
        if (c.ok) {
            EXPECT_EQ(g.localUser().userName, "Ana");
            EXPECT_EQ(g.localUser().id, "g-42");
            EXPECT_TRUE(g.localUser().underage);
        }
        // A refusal off Android is recorded as a failure too, so each case leaves exactly one
        // event.
        EXPECT_EQ(env.events("signin", c.ok ? "success" : "failure"), 1u);
    }
}

TEST(GameServicesTest, AReportedScoreIsKeptAndAFailedOneIsNot) {
    struct Case {
        bool android;
        const char* report;
        bool ok;
    };
    for (const Case c : {Case{true, "success", true}, Case{true, "failure", false}, Case{false, "success", false}}) {
        test::ServicesEnv env;
        PlatformInfo::setKind(c.android ? PlatformInfo::Kind::Android : PlatformInfo::Kind::Desktop);
        env.settings.setString(ServiceSettings::kReport, c.report);
        std::optional<bool> answer;
        env.services->games().reportScore(7, "board", [&](bool ok) { answer = ok; });
        env.seconds(0.3);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, c.ok);
        // The callback's answer and the stored score must agree: a refused report leaves the board
        // empty.
        EXPECT_EQ(env.services->leaderboard().top("board").size(), c.ok ? 1u : 0u);
    }
}

TEST(GameServicesTest, TheDisplayHeadlessLogsTheBestScores) {
    test::ServicesEnv env;
    GameServices& g = env.services->games();
    g.showLeaderboardUI();
    EXPECT_TRUE(Log::contains("SERVICES:   No scores yet"));
    // Neither this call nor the reports below need a callback; null is accepted.
    g.authenticate(nullptr);
    env.seconds(0.3);
    // Reported out of order, so that the ranking 11, 7, 3 cannot come from the order of arrival.
    for (int s : {3, 11, 7}) g.reportScore(s, "board", nullptr);
    env.seconds(0.3);
    // Drops the lines of the first display, so the checks below see what the second one logs.
    Log::clearRecent();
    g.showLeaderboardUI();
    EXPECT_TRUE(Log::contains("SERVICES:   board"));
    EXPECT_TRUE(Log::contains("SERVICES:     1. Player  11"));
    EXPECT_TRUE(Log::contains("SERVICES:     3. Player  3"));
    EXPECT_FALSE(env.services->fullScreen().busy());  // headless: logged, nothing to close
}

TEST(GameServicesTest, TheDisplayInAWindowStaysUntilThePlayerClosesIt) {
    // False asks for a window instead of the headless run, so the leaderboard opens as a view.
    test::ServicesEnv env(false);
    GameServices& g = env.services->games();
    g.reportScore(5, "board", nullptr);
    env.seconds(0.3);
    g.showLeaderboardUI();
    env.frame();
    ASSERT_TRUE(env.services->fullScreen().isOpen());
    const FullScreenView& v = env.services->fullScreen().view();
    EXPECT_EQ(v.kind, FullScreenKind::Leaderboard);
    // One line for the board's name and one for its single score.
    ASSERT_EQ(v.lines.size(), 2u);
    EXPECT_EQ(v.lines[1], "  1. Player  5");
    // Unlike an interstitial, the leaderboard has no running time after which it closes.
    env.seconds(60.0);
    EXPECT_TRUE(env.services->fullScreen().isOpen());
    env.clickAt(640, 360);
    env.frame();
    EXPECT_FALSE(env.services->fullScreen().busy());
    EXPECT_EQ(env.events("leaderboard", "closed"), 1u);
}

TEST(GameServicesTest, OffAndroidTheDisplayIsNotShown) {
    test::ServicesEnv env(false);
    PlatformInfo::setKind(PlatformInfo::Kind::Desktop);
    env.services->games().showLeaderboardUI();
    env.frames(2);
    EXPECT_FALSE(env.services->fullScreen().busy());
    EXPECT_EQ(env.events("leaderboard", "refused"), 1u);
}
