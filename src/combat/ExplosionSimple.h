#pragma once
// A blast made from a template: in its first frame it pushes every rigid body
// whose collider lies within its radius and sends "ApplyDamage" up from each
// body, falling off linearly from the centre to the edge (once per collider
// found); its particles emit for half a second; the object itself lives a
// quarter second.

#include "platform/core/Component.h"

namespace gr {

class TypeRegistry;

class ExplosionSimple : public Component {
public:
    static constexpr float explosionRadius = 5.0f;
    static constexpr float explosionPower = 10.0f;
    static constexpr float explosionDamage = 100.0f;
    static constexpr float explosionTime = 0.25f;
    static constexpr float kLift = 3.0f;            // upward modifier of the push
    static constexpr float kEmissionTime = 0.5f;    // seconds its particles emit
    static constexpr std::size_t kReservedHits = 32;  // colliders one blast usually finds

    static void registerType(TypeRegistry& registry);
    // The damage at that distance from the centre.
    static float damageAt(float distance);

    Routine StopEmission();
    void disableExp();

    void onFirstFrame() override;
};

}  // namespace gr
