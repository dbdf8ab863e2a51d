/*
 * Fills the type registry with the combat components and hooks the combat writer into the report.
 * Each class registers itself through its own static registerType, so this code holds just the
 * choice of classes, while names, fields and callable methods stay with the class. The same
 * registry reference is handed from call to call.
 */
#include "combat/RegisterCombat.h"

#include "combat/AutoDestroy.h"
#include "combat/AutoDestroyObj.h"
#include "combat/AutoDestruct.h"
#include "combat/Chopper.h"
#include "combat/CombatReport.h"
#include "combat/DamageReceiver.h"
#include "combat/ExplosionAdvanced.h"
#include "combat/ExplosionSimple.h"
#include "combat/Grenade.h"
#include "combat/GunAim.h"
#include "combat/MachineGun.h"
#include "combat/Points_Number.h"
#include "combat/Rocket.h"
#include "combat/RocketLauncher.h"
#include "combat/RocketLauncher1.h"
#include "combat/SentryGun.h"
#include "combat/Shoot.h"
#include "combat/TrafficCar.h"
#include "combat/playerBullet.h"
#include "combat/policecar.h"
#include "combat/sentryBullets.h"
#include "combat/startachopper.h"
#include "combat/weaponrange.h"
#include "platform/core/ReportSections.h"
#include "platform/core/TypeRegistry.h"

namespace gr {

// Called with the registry that is to hold the components; a new combat component needs its
// registerType call added here to be part of this group.
void registerCombat(TypeRegistry& registry) {
    MachineGun::registerType(registry);
    Shoot::registerType(registry);
    playerBullet::registerType(registry);
    Rocket::registerType(registry);
    Grenade::registerType(registry);
    RocketLauncher::registerType(registry);
    RocketLauncher1::registerType(registry);
    weaponrange::registerType(registry);
    policecar::registerType(registry);
    Chopper::registerType(registry);
    startachopper::registerType(registry);
    SentryGun::registerType(registry);
    GunAim::registerType(registry);
    sentryBullets::registerType(registry);
    TrafficCar::registerType(registry);
    ExplosionSimple::registerType(registry);
    ExplosionAdvanced::registerType(registry);
    DamageReceiver::registerType(registry);
    AutoDestroy::registerType(registry);
    AutoDestroyObj::registerType(registry);
    AutoDestruct::registerType(registry);
    Points_Number::registerType(registry);
    // Goes to ReportSections, not to the registry.
    ReportSections::add("combat", writeCombatReport);
}

}  // namespace gr
