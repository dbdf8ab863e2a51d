#pragma once
// What the ad networks and game services did, in order: loads and their
// answers, ads shown and closed, rewards, sign-ins, score reports. The run
// report lists it so end-to-end tests can check the game's ad and sign-in
// paths; the oldest entries go first when it is full.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace gr {

struct ServiceEvent {
    double time = 0.0;         // unscaled seconds
    std::uint64_t frame = 0;
    std::string source;        // "interstitial", "banner", "rewarded", "location", "signin", "report", "leaderboard"
    std::string event;         // "load", "loaded", "failed", "show", "opened", "started", "rewarded", "closed", ...
    std::string unit;          // unit id, location or leaderboard id
    std::string detail;        // failure message, reward, score, user
};

class ServiceEventLog {
public:
    static constexpr std::size_t kMaxEvents = 256;  // a long session's worth; the report stays readable

    void add(std::string_view source, std::string_view event, std::string_view unit = {}, std::string_view detail = {});
    const std::deque<ServiceEvent>& events() const { return events_; }
    std::size_t dropped() const { return dropped_; }
    // How many kept events have that source and event.
    std::size_t count(std::string_view source, std::string_view event) const;
    void clear();
    nlohmann::json toJson() const;

private:
    std::deque<ServiceEvent> events_;
    std::size_t dropped_ = 0;
};

}  // namespace gr
