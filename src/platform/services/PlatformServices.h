#pragma once
// The ad networks and game services of the running game, with what they
// share: the queue of answers, the one full-screen view, the event log and
// the local leaderboard. The app owns one next to its Engine; it registers
// itself as a frame service of that engine and is reached through current().
// What it shows is drawn by a ServicesOverlay on an object of its own,
// "ServicesOverlay", that survives scene loads.
//
//   PlatformServices services(engine, {.leaderboardFile = settings.file()});
//   CommonFunctions::initAds();   // the game's side, through AdNetwork::current()

#include <filesystem>

#include "platform/core/ObjectId.h"
#include "platform/core/Systems.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/FullScreenAd.h"
#include "platform/services/GameServices.h"
#include "platform/services/LocalLeaderboard.h"
#include "platform/services/LocationAdNetwork.h"
#include "platform/services/ServiceEventLog.h"
#include "platform/services/ServiceQueue.h"

namespace gr {

struct PlatformServicesDef {
    std::filesystem::path leaderboardFile;  // the settings file; empty: scores kept in memory
};

class PlatformServices final : public IFrameService {
public:
    PlatformServices(Engine& engine, const PlatformServicesDef& def = {});
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;
    ~PlatformServices() override;

    static PlatformServices* current();

    AdNetwork& ads() { return ads_; }
    LocationAdNetwork& locationAds() { return locationAds_; }
    GameServices& games() { return games_; }
    LocalLeaderboard& leaderboard() { return leaderboard_; }
    FullScreenAd& fullScreen() { return fullScreen_; }
    const FullScreenAd& fullScreen() const { return fullScreen_; }
    ServiceEventLog& events() { return events_; }
    ServiceQueue& queue() { return queue_; }

    // True while a full-screen view covers the game: the game's own buttons
    // should not take the presses meant for it.
    bool coversGame() const { return fullScreen_.isOpen(); }

    // IFrameService: answers due this frame, then the full-screen view and banner clicks.
    void update(Engine& engine) override;

private:
    Engine& engine_;
    ServiceEventLog events_;
    ServiceQueue queue_;
    FullScreenAd fullScreen_;
    LocalLeaderboard leaderboard_;
    AdNetwork ads_;
    LocationAdNetwork locationAds_;
    GameServices games_;
    ObjectId overlay_;  // the object that draws the banner and the full-screen view
};

}  // namespace gr
