/*
 * Keeps a small table of named locations, each with its own state, and runs loads and views
 * through the shared ad network. A location goes from Idle to Caching to Cached or Failed, then
 * from Cached to Showing and back to Idle on close, which starts the next cache. Callbacks carry
 * the location's name and look it up again when they run.
 */
#include "platform/services/LocationAdNetwork.h"

#include "platform/core/Log.h"
#include "platform/core/PlatformInfo.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/ServiceSettings.h"

namespace gr {

// Space for all locations is reserved up front and findOrAdd() stops at that number, so push_back
// never moves the vector and Location pointers stay valid.
LocationAdNetwork::LocationAdNetwork(AdNetwork& shared) : shared_(shared) { locations_.reserve(kMaxLocations); }

LocationAdNetwork* LocationAdNetwork::current() {
    PlatformServices* s = PlatformServices::current();
    return s ? &s->locationAds() : nullptr;
}

LocationAdNetwork::Location* LocationAdNetwork::find(std::string_view name) {
    for (Location& l : locations_)
        if (l.name == name) return &l;
    return nullptr;
}

const LocationAdNetwork::Location* LocationAdNetwork::find(std::string_view name) const {
    for (const Location& l : locations_)
        if (l.name == name) return &l;
    return nullptr;
}

// Returns null once 16 locations exist and the name is new; callers must check for it. Names
// already in the table still work.
LocationAdNetwork::Location* LocationAdNetwork::findOrAdd(std::string_view name) {
    if (Location* l = find(name)) return l;
    if (locations_.size() >= kMaxLocations) {
        Log::error("ADS: [location " + std::string(name) + "] too many locations (" + std::to_string(kMaxLocations) +
                   "); ignored");
        return nullptr;
    }
    locations_.push_back(Location{std::string(name)});
    return &locations_.back();
}

bool LocationAdNetwork::hasInterstitial(std::string_view location) const {
    const Location* l = find(location);
    return l && l->state == State::Cached;
}

void LocationAdNetwork::cacheInterstitial(std::string_view location) {
    Location* l = findOrAdd(location);
    if (!l) return;
    // Idle and Failed pass this check, so a failed location is tried again at the next request.
    if (l->state == State::Cached || l->state == State::Caching || l->state == State::Showing) return;  // one at a time
    l->state = State::Caching;
    const std::uint32_t serial = ++l->serial;
    const std::string name = l->name;
    AdNetwork::LoadDone done;
    // An answer counts only while the location is still Caching under the same serial.
    done.waiting = [this, name, serial] {
        Location* at = find(name);
        return at && at->serial == serial && at->state == State::Caching;
    };
    done.deliver = [this, name](const AdOutcome& o) { find(name)->state = o.loaded ? State::Cached : State::Failed; };
    shared_.requestLoad("location", name, ServiceSettings::kLocation, AdRequest::defaults(), std::move(done));
}

void LocationAdNetwork::showInterstitial(std::string_view location) {
    Location* l = findOrAdd(location);
    if (!l) return;
    // This call shows nothing when no ad is cached; the cache it starts can only serve a later
    // call.
    if (l->state != State::Cached) {
        shared_.notReady("location", l->name);
        cacheInterstitial(location);
        return;
    }
    const std::string name = l->name;
    FullScreenDef def;
    def.kind = FullScreenKind::LocationInterstitial;
    def.title = "Advertisement";
    def.unit = name;
    def.seconds = ServiceSettings::showSeconds();
    def.opened = [this, name] { shared_.record("location", "opened", name); };
    def.closed = [this, name](bool) {
        shared_.record("location", "closed", name);
        // The state must leave Showing first, or cacheInterstitial() would return early and no
        // next ad would be cached.
        if (Location* at = find(name)) at->state = State::Idle;
        cacheInterstitial(name);
    };
    // If the view is refused the location stays Cached and keeps its ad.
    if (shared_.presentFullScreen("location", std::move(def))) l->state = State::Showing;
}

}  // namespace gr
