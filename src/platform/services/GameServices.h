#pragma once
// The platform's game services, our own local ones: sign the local player
// in, report a score to a leaderboard, show the leaderboard. Answers come in
// a later frame as the development settings decide (ServiceSettings); off
// Android the services are not there and every request fails. Reported
// scores go to the local leaderboard table; the display lists its best.

#include <cstdint>
#include <functional>
#include <string>

namespace gr {

class FullScreenAd;
class LocalLeaderboard;
class ServiceEventLog;
class ServiceQueue;

struct LocalUser {
    bool authenticated = false;
    std::string userName;
    std::string id;
    bool underage = false;
};

class GameServices {
public:
    static constexpr double kReplySeconds = 0.25;      // a round trip to the service
    static constexpr double kDisplayClosableAfter = 0.3;  // the press that opened it does not close it

    GameServices(ServiceQueue& queue, FullScreenAd& fullScreen, LocalLeaderboard& leaderboard, ServiceEventLog& events,
                 bool headless);

    // The services of the running platform; nullptr when none run.
    static GameServices* current();

    // callback(success) in a later frame; on success localUser() holds the player.
    void authenticate(std::function<void(bool)> callback);
    const LocalUser& localUser() const { return user_; }
    // callback(success) in a later frame; a successful report is in the leaderboard.
    void reportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> callback);
    // The leaderboard display: every leaderboard's best scores, over the game
    // until the player closes it; headless, the same rows go to the log.
    void showLeaderboardUI();

private:
    ServiceQueue& queue_;
    FullScreenAd& fullScreen_;
    LocalLeaderboard& leaderboard_;
    ServiceEventLog& events_;
    bool headless_;
    LocalUser user_;
};

}  // namespace gr
