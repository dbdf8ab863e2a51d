#pragma once
// The development configuration of our local ad networks and game services:
// stored settings under the "dev." prefix decide how each request ends, so
// every branch of the game's ad and sign-in code can be reached on a desktop.
// Absent keys give the defaults of a working network; a value that cannot be
// read is logged with its key and the default is used.
//
//   gunroad settings set dev.ads.interstitial string "failed:No fill"
//
// key                     values                              default
// dev.ads.interstitial    loaded | failed | failed:<message>  loaded
// dev.ads.banner          loaded | failed | failed:<message>  loaded
// dev.ads.rewarded        loaded | failed | failed:<message>  loaded
// dev.ads.location        loaded | failed | failed:<message>  loaded   (second network's cache)
// dev.ads.load_seconds    seconds from a load to its answer   0.5
// dev.ads.show_seconds    seconds a full-screen ad stays up   5
// dev.ads.reward_type     reward type of a watched video      Reward
// dev.ads.reward_amount   reward amount of a watched video    100
// dev.services.signin     success | failure                   success
// dev.services.user_name  the signed-in player's name         Player
// dev.services.user_id    the signed-in player's identifier   local-player
// dev.services.underage   1 | 0                               0
// dev.services.report     success | failure                   success

#include <string>
#include <string_view>

#include "platform/services/AdTypes.h"

namespace gr {

class ServiceSettings {
public:
    static constexpr const char* kInterstitial = "dev.ads.interstitial";
    static constexpr const char* kBanner = "dev.ads.banner";
    static constexpr const char* kRewarded = "dev.ads.rewarded";
    static constexpr const char* kLocation = "dev.ads.location";
    static constexpr const char* kLoadSeconds = "dev.ads.load_seconds";
    static constexpr const char* kShowSeconds = "dev.ads.show_seconds";
    static constexpr const char* kRewardType = "dev.ads.reward_type";
    static constexpr const char* kRewardAmount = "dev.ads.reward_amount";
    static constexpr const char* kSignIn = "dev.services.signin";
    static constexpr const char* kUserName = "dev.services.user_name";
    static constexpr const char* kUserId = "dev.services.user_id";
    static constexpr const char* kUnderage = "dev.services.underage";
    static constexpr const char* kReport = "dev.services.report";

    static constexpr double kDefaultLoadSeconds = 0.5;
    static constexpr double kDefaultShowSeconds = 5.0;
    static constexpr double kMaxSeconds = 600.0;  // longer delays are a typo, not a test
    static constexpr const char* kNoFillMessage = "No fill";

    // "loaded", "failed" (message "No fill") or "failed:<message>".
    static AdOutcome adOutcome(const char* key);
    // "success" or "failure"; anything else is logged and counts as success.
    static bool succeeds(const char* key);
    static double seconds(const char* key, double fallback);
    static double number(const char* key, double fallback);
    static std::string text(const char* key, std::string_view fallback);
    static bool flag(const char* key, bool fallback);

    static double loadSeconds() { return seconds(kLoadSeconds, kDefaultLoadSeconds); }
    static double showSeconds() { return seconds(kShowSeconds, kDefaultShowSeconds); }
};

}  // namespace gr
