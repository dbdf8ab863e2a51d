/*
 * Answers sign-in, score reports and leaderboard display from local settings and a local
 * leaderboard. Sign-in and reports settle the settings' verdict when called, then reply through
 * the queue after kReplySeconds, recording the result before the callback runs. They share user_,
 * which a sign-in reply replaces and a report reply reads. The leaderboard display is built at
 * once, and goes to the log when headless or else to the one full-screen view.
 */
#include "platform/services/GameServices.h"

#include <vector>

#include "platform/core/Log.h"
#include "platform/core/PlatformInfo.h"
#include "platform/services/FullScreenAd.h"
#include "platform/services/LocalLeaderboard.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/ServiceEventLog.h"
#include "platform/services/ServiceQueue.h"
#include "platform/services/ServiceSettings.h"

namespace gr {

namespace {
constexpr const char* kOffAndroid = "no game services off Android (run with --platform android)";
}

GameServices::GameServices(ServiceQueue& queue, FullScreenAd& fullScreen, LocalLeaderboard& leaderboard,
                           ServiceEventLog& events, bool headless)
    : queue_(queue), fullScreen_(fullScreen), leaderboard_(leaderboard), events_(events), headless_(headless) {}

GameServices* GameServices::current() {
    PlatformServices* s = PlatformServices::current();
    return s ? &s->games() : nullptr;
}

void GameServices::authenticate(std::function<void(bool)> callback) {
    events_.add("signin", "request");
    const bool android = PlatformInfo::isAndroid();
    const bool ok = android && ServiceSettings::succeeds(ServiceSettings::kSignIn);
    // Stays at its defaults on failure, and the reply stores it all the same, so a failed sign-in
    // also signs out an earlier user.
    LocalUser user;
    if (ok) {
        user.authenticated = true;
        user.userName = ServiceSettings::text(ServiceSettings::kUserName, "Player");
        user.id = ServiceSettings::text(ServiceSettings::kUserId, "local-player");
        user.underage = ServiceSettings::flag(ServiceSettings::kUnderage, false);
    }
    // The reply captures this, so the object must still exist when the queue runs it. Until then
    // user_ keeps its previous value.
    queue_.post(kReplySeconds, [this, ok, android, user, callback = std::move(callback)] {
        user_ = user;
        events_.add("signin", ok ? "success" : "failure", {}, ok ? user.userName : (android ? "" : kOffAndroid));
        if (callback) callback(ok);
    });
}

void GameServices::reportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> callback) {
    const std::string scoreText = std::to_string(score);
    events_.add("report", "request", leaderboardId, scoreText);
    const bool android = PlatformInfo::isAndroid();
    const bool accepted = android && ServiceSettings::succeeds(ServiceSettings::kReport);
    queue_.post(kReplySeconds, [this, accepted, android, score, scoreText, leaderboardId, callback = std::move(callback)] {
        // Read at reply time, not at the call: a sign-in answered in between already puts its name
        // on the score.
        const std::string name = user_.authenticated ? user_.userName : "Player";
        const std::string id = user_.authenticated ? user_.id : "";
        // A report turned down by the settings or made off Android never reaches the leaderboard,
        // while an accepted one can still fail there.
        const bool ok = accepted && leaderboard_.report(leaderboardId, score, id, name);
        events_.add("report", ok ? "success" : "failure", leaderboardId, android ? scoreText : kOffAndroid);
        if (callback) callback(ok);
    });
}

void GameServices::showLeaderboardUI() {
    if (!PlatformInfo::isAndroid()) {
        events_.add("leaderboard", "refused", {}, kOffAndroid);
        Log::info(std::string("SERVICES: leaderboard display not shown: ") + kOffAndroid);
        return;
    }
    std::vector<std::string> lines;
    for (const std::string& board : leaderboard_.leaderboards()) {
        lines.push_back(board);
        // Ranks restart for each board: its first entry scoring 250 reads "  1. Player  250" under
        // the board's name.
        int rank = 1;
        for (const LeaderboardEntry& e : leaderboard_.top(board))
            lines.push_back("  " + std::to_string(rank++) + ". " + e.userName + "  " + std::to_string(e.score));
    }
    // Applies when there are no boards at all; a board without entries still adds its heading.
    if (lines.empty()) lines.push_back("No scores yet");
    // The count includes headings: one board with two entries is recorded as "3 lines".
    events_.add("leaderboard", "show", {}, std::to_string(lines.size()) + " lines");
    // Without a window the rows go to the log and no view opens, so no "closed" event follows.
    if (headless_) {
        Log::info("SERVICES: leaderboard");
        for (const std::string& l : lines) Log::info("SERVICES:   " + l);
        return;
    }
    FullScreenDef def;
    def.kind = FullScreenKind::Leaderboard;
    def.title = "Leaderboard";
    def.lines = std::move(lines);
    def.seconds = FullScreenAd::kForever;
    def.closableAfter = kDisplayClosableAfter;
    def.closed = [this](bool) { events_.add("leaderboard", "closed"); };
    // A refusal comes after the "show" event above, so the log then holds both for one request.
    if (!fullScreen_.present(std::move(def))) events_.add("leaderboard", "refused", {}, "another view is on screen");
}

}  // namespace gr
