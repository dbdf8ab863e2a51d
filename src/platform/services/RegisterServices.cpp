/*
 * Registers the overlay type and a report section that describes the services at the moment the
 * report is made. The section callback looks up the running services itself, so registration may
 * come before they exist.
 */
#include "platform/services/RegisterServices.h"

#include "platform/core/PlatformInfo.h"
#include "platform/core/ReportSections.h"
#include "platform/services/BannerView.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/ServicesOverlay.h"

namespace gr {

void registerPlatformServices(TypeRegistry& registry) {
    registry.add<ServicesOverlay>("ServicesOverlay");
    ReportSections::add("services", [](Engine&, nlohmann::json& r) {
        using nlohmann::json;
        PlatformServices* s = PlatformServices::current();
        json j = {{"platform", PlatformInfo::kindName()}, {"internet", PlatformInfo::internetReachable()}};
        // Without running services the section still appears, holding only the platform, the
        // internet state and running = false.
        if (!s) {
            j["running"] = false;
            r["services"] = std::move(j);
            return;
        }
        j["running"] = true;
        const LocalUser& u = s->games().localUser();
        j["signedIn"] = u.authenticated;
        // User details are written only for a signed-in player, so a reader should test signedIn
        // first.
        if (u.authenticated) j["user"] = {{"userName", u.userName}, {"id", u.id}, {"underage", u.underage}};
        const FullScreenView& v = s->fullScreen().view();
        j["fullScreen"] = v.open ? json{{"open", true}, {"kind", fullScreenKindName(v.kind)}, {"unit", v.unit}}
                                 : json{{"open", false}};
        BannerView* b = s->ads().topBanner();
        j["banner"] = b ? json{{"shown", true}, {"unit", b->unitId()}} : json{{"shown", false}};
        j["events"] = s->events().toJson();
        // Present only when old events were discarded; its absence means the list is complete
        // since the last clear.
        if (s->events().dropped()) j["eventsDropped"] = s->events().dropped();
        r["services"] = std::move(j);
    });
}

}  // namespace gr
