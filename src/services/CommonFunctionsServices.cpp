// CommonFunctions: the game services. The local player is signed in from the
// main menu; a run's distance is reported at game over; the main menu's
// leaderboard button opens the display. Outcomes are only logged.
#include "data/CommonFunctions.h"

#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/PlatformInfo.h"
#include "platform/services/GameServices.h"

namespace gr {

std::string CommonFunctions::HighScoresId = "gunroad_longest_run";

namespace {

GameServices* services() {
    GameServices* g = GameServices::current();
    if (!g) Log::error("SERVICES: no game services are running");
    return g;
}

}  // namespace

void CommonFunctions::AuthenticateLocalUser() {
    if (GameServices* g = services()) g->authenticate(&HandleAuthenticated);
}

void CommonFunctions::HandleAuthenticated(bool success) {
    if (!success) {
        Log::info("Authentication failed");
        return;
    }
    GameServices* g = GameServices::current();
    if (!g) return;
    const LocalUser& u = g->localUser();
    Log::info("Authentication successful");
    Log::info("Username: " + u.userName + "\nUser ID: " + u.id + "\nIsUnderage: " + (u.underage ? "True" : "False"));
}

std::int64_t CommonFunctions::ScoreOf(float dispMiles) {
    // A distance that is not a number, or below zero, scores nothing; the cast is held in range.
    if (!(dispMiles > 0.0f)) return 0;
    const double whole = std::trunc(static_cast<double>(dispMiles));
    if (whole >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(whole);
}

void CommonFunctions::ReportScore(float dispMiles) {
    if (!PlatformInfo::isAndroid() || !CheckInternetConnection()) return;
    if (GameServices* g = services()) g->reportScore(ScoreOf(dispMiles), HighScoresId, &HandleScoreReported);
}

void CommonFunctions::HandleScoreReported(bool success) {
    Log::info(success ? "Reported score successfully" : "Failed to report score");
}

void CommonFunctions::ShowLeaderboard() {
    if (GameServices* g = services()) g->showLeaderboardUI();
}

}  // namespace gr
