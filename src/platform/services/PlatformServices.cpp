/*
 * Builds the services, publishes them through current() and ties them to the engine's frames. The
 * constructor registers the object as a frame service and creates the overlay object; the
 * destructor undoes both and clears the queue before the members go. Each frame runs the queue,
 * then the full-screen view, then the ads.
 */
#include "platform/services/PlatformServices.h"

#include <cassert>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/ServicesOverlay.h"

namespace gr {

namespace {
PlatformServices* g_current = nullptr;
}

PlatformServices::PlatformServices(Engine& engine, const PlatformServicesDef& def)
    : engine_(engine),
      queue_(engine),
      fullScreen_(engine, queue_),
      leaderboard_(def.leaderboardFile),
      ads_(queue_, fullScreen_, events_),
      locationAds_(ads_),
      games_(queue_, fullScreen_, leaderboard_, events_, engine.headless()) {
    assert(!g_current && "one PlatformServices at a time");
    g_current = this;
    engine_.addService(this);
    // The type may already have been added by registerPlatformServices(), so it is added only when
    // missing.
    if (!engine_.registry().findType<ServicesOverlay>()) engine_.registry().add<ServicesOverlay>("ServicesOverlay");
    GameObject* o = engine_.createObject(ServicesOverlay::kObjectName);
    engine_.dontDestroyOnLoad(o);
    o->addComponent<ServicesOverlay>();
    overlay_ = o->id();
}

PlatformServices::~PlatformServices() {
    engine_.removeService(this);
    // The overlay is kept by id and resolved here, since the object may already be gone.
    if (GameObject* o = engine_.resolve(overlay_)) engine_.destroy(o);
    queue_.clear();  // pending answers hold pointers into this object
    if (g_current == this) g_current = nullptr;
}

PlatformServices* PlatformServices::current() { return g_current; }

void PlatformServices::update(Engine&) {
    // Answers first: an ad that loads this frame can be shown by what its handler does.
    queue_.run();
    fullScreen_.update();
    ads_.update();
}

}  // namespace gr
