// The game's use of the game services: the sign-in lines, the score report's
// rules (Android, internet, whole part of the displayed distance) and its
// answer lines, and the leaderboard display.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/CommonFunctions.h"
#include "platform/services/ServiceSettings.h"
#include "support/ServicesEnv.h"

using namespace gr;

// The constructor of ServicesEnv sets Android and online and empties the log, so the entries read
// here come from this sign-in alone. The answer is given 0.3 seconds, about 18 frames, to arrive.
TEST(CommonFunctionsServicesTest, SignInLogsTheThreeLineSuccessText) {
    test::ServicesEnv env;
    env.settings.setString(ServiceSettings::kUserName, "Ana");
    env.settings.setString(ServiceSettings::kUserId, "g-42");
    CommonFunctions::AuthenticateLocalUser();
    env.seconds(0.3);
    auto recent = Log::recent();
    // Two entries, not four: the user's three lines are one entry with line breaks in it. The
    // check is fatal because the next lines index both entries.
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_EQ(recent[0].text, "Authentication successful");
    EXPECT_EQ(recent[1].text, "Username: Ana\nUser ID: g-42\nIsUnderage: False");
}

TEST(CommonFunctionsServicesTest, SignInFailureAndOffAndroidLogAFailure) {
    // On Android the failure comes from the setting; on Desktop the sign-in setting is left as it
    // is, so the platform alone causes it.
    for (bool android : {true, false}) {
        // A new environment each round empties the log, which keeps the expected count at 1. It
        // also sets Android, so the platform has to be chosen after it.
        test::ServicesEnv env;
        PlatformInfo::setKind(android ? PlatformInfo::Kind::Android : PlatformInfo::Kind::Desktop);
        if (android) env.settings.setString(ServiceSettings::kSignIn, "failure");
        CommonFunctions::AuthenticateLocalUser();  // called off Android too: the service answers
        env.seconds(0.3);
        EXPECT_EQ(Log::count("Authentication failed"), 1u);
        EXPECT_FALSE(Log::contains("Authentication successful"));
    }
}

// Fractions are cut, not rounded: 7.93 gives 7, and 1851 * 0.0005399568 is about 0.9995 and gives
// 0. Negative and NaN distances give 0, and values too large for 64 bits stop at the maximum,
// since a plain cast of those would be undefined.
TEST(CommonFunctionsServicesTest, TheScoreIsTheWholePartOfTheDisplayedDistance) {
    struct Case {
        float dispMiles;
        std::int64_t score;
    };
    const Case cases[] = {
        {7.93f, 7},
        {2315.0f * 0.0005399568f, 1},  // shows 1.25
        {1851.0f * 0.0005399568f, 0},  // shorter than a mile
        {0.0f, 0},
        {-3.5f, 0},
        {std::nanf(""), 0},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<std::int64_t>::max()},
        {1e30f, std::numeric_limits<std::int64_t>::max()},
    };
    for (const Case& c : cases) EXPECT_EQ(CommonFunctions::ScoreOf(c.dispMiles), c.score) << c.dispMiles;
}

// The first two rows differ only in the service's outcome; the other two each break one
// precondition, internet or Android, and must leave no trace.
TEST(CommonFunctionsServicesTest, ReportRulesAndAnswerLines) {
    struct Case {
        bool android;
        bool online;
        const char* outcome;
        float dispMiles;
        const char* line;  // nullptr: nothing reported
    };
    const Case cases[] = {
        {true, true, "success", 7.93f, "Reported score successfully"},
        {true, true, "failure", 7.93f, "Failed to report score"},
        {true, false, "success", 7.93f, nullptr},
        {false, true, "success", 7.93f, nullptr},
    };
    for (const Case& c : cases) {
        test::ServicesEnv env;
        PlatformInfo::setKind(c.android ? PlatformInfo::Kind::Android : PlatformInfo::Kind::Desktop);
        // Set after the environment is built, because its constructor switches the platform back
        // to online.
        PlatformInfo::setOffline(!c.online);
        env.settings.setString(ServiceSettings::kReport, c.outcome);
        CommonFunctions::ReportScore(c.dispMiles);
        env.seconds(0.3);
        auto top = env.services->leaderboard().top(CommonFunctions::HighScoresId);
        // A null line means that ReportScore stays silent: no request reaches the service and
        // nothing is logged.
        if (!c.line) {
            EXPECT_EQ(env.events("report", "request"), 0u);
            EXPECT_TRUE(Log::recent().empty());
            continue;
        }
        EXPECT_EQ(Log::count(c.line), 1u) << c.outcome;
        EXPECT_EQ(env.events("report", "request"), 1u);
        // A failed report still counts as a request but leaves the board empty.
        ASSERT_EQ(top.size(), std::string(c.outcome) == "success" ? 1u : 0u);
        if (!top.empty()) {
            EXPECT_EQ(top[0].score, 7);
        }
        // A failed report is not repeated.
        env.seconds(5.0);
        // The count covers the whole life of the environment, so 1 means that no second request
        // followed in the extra five seconds.
        EXPECT_EQ(env.events("report", "request"), 1u);
    }
}

// The name is set before signing in, and the sign-in gets its 0.3 seconds before the score is
// sent, so the entry can carry "Ana". 3.2 miles are stored as 3.
TEST(CommonFunctionsServicesTest, TheReportCarriesTheSignedInPlayer) {
    test::ServicesEnv env;
    env.settings.setString(ServiceSettings::kUserName, "Ana");
    CommonFunctions::AuthenticateLocalUser();
    env.seconds(0.3);
    CommonFunctions::ReportScore(3.2f);
    env.seconds(0.3);
    auto top = env.services->leaderboard().top(CommonFunctions::HighScoresId);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].userName, "Ana");
    EXPECT_EQ(top[0].score, 3);
}

TEST(CommonFunctionsServicesTest, TheLeaderboardButtonOpensTheDisplay) {
    // Passes false for headless, unlike the other environments in this file.
    test::ServicesEnv env(false);
    CommonFunctions::ReportScore(4.0f);
    env.seconds(0.3);
    CommonFunctions::ShowLeaderboard();
    // One frame is stepped before the display is expected to be open.
    env.frame();
    ASSERT_TRUE(env.services->fullScreen().isOpen());
    EXPECT_EQ(env.services->fullScreen().view().lines.at(0), CommonFunctions::HighScoresId);
}

// Only a bare Engine exists here, so the log and platform are set and restored by hand. Android is
// needed because ReportScore does nothing elsewhere; each of the three calls then adds one line,
// giving 3.
TEST(CommonFunctionsServicesTest, WithoutServicesRunningTheCallsSaySo) {
    Log::setQuiet(true);
    Log::clearRecent();
    Engine engine;
    PlatformInfo::setKind(PlatformInfo::Kind::Android);
    CommonFunctions::AuthenticateLocalUser();
    CommonFunctions::ReportScore(2.0f);
    CommonFunctions::ShowLeaderboard();
    EXPECT_EQ(Log::count("SERVICES: no game services are running"), 3u);
    PlatformInfo::setKind(PlatformInfo::Kind::Desktop);
    Log::setQuiet(false);
}
