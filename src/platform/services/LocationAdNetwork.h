#pragma once
// The second ad network: interstitials cached and shown by location. Our own
// local network like the first: a cache is answered after the load delay as
// the setting dev.ads.location decides, and fails off Android. Showing at a
// location with nothing cached shows nothing and starts a cache for next
// time; after a shown interstitial closes, the location caches the next one
// by itself, as the network's client does by default.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gr {

class AdNetwork;
class ServiceQueue;

class LocationAdNetwork {
public:
    static constexpr const char* kDefaultLocation = "Default";
    static constexpr std::size_t kMaxLocations = 16;  // the game uses one; more is a typo loop

    explicit LocationAdNetwork(AdNetwork& shared);

    // The network of the running services; nullptr when none run.
    static LocationAdNetwork* current();

    void cacheInterstitial(std::string_view location = kDefaultLocation);
    bool hasInterstitial(std::string_view location = kDefaultLocation) const;
    void showInterstitial(std::string_view location = kDefaultLocation);

private:
    enum class State { Idle, Caching, Cached, Failed, Showing };
    struct Location {
        std::string name;
        State state = State::Idle;
        std::uint32_t serial = 0;
    };
    Location* find(std::string_view name);
    const Location* find(std::string_view name) const;
    Location* findOrAdd(std::string_view name);

    AdNetwork& shared_;  // the queue, the full-screen view and the event log
    std::vector<Location> locations_;
};

}  // namespace gr
