#include "combat/CombatLayers.h"

#include "platform/physics/Physics.h"

namespace gr {

void CombatLayers::setUp() {
    PhysicsWorld* w = Physics::world();
    if (!w) return;
    w->ignoreLayerCollision(kProjectiles, kCases);
    // Bursts that overlap start their shots at the same places: a projectile
    // bursting on another would throw both away.
    w->ignoreLayerCollision(kProjectiles, kProjectiles);
}

}  // namespace gr
