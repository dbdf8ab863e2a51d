#pragma once
// Hit points for objects that blasts can wreck: explosion damage ("ApplyDamage")
// wears them down; at none left the detonation is scheduled once, and
// "Detonate" is broadcast to the object and its descendants: each receiver
// darkens its look, jumps and tumbles, and plays its sound.

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class TypeRegistry;

class DamageReceiver : public Component {
public:
    static constexpr float kWreckForce = 2000.0f;  // upward push of the wreck

    float hitPoints = 100.0f;
    float detonationDelay = 0.0f;
    ObjectRef explosion;  // kept for the templates; no behaviour
    Color effectColor{0.585f, 0.585f, 0.585f, 1.0f};
    Color effectSpecColor{0.196f, 0.196f, 0.196f, 1.0f};
    Color effectEmissionColor{0.0f, 0.0f, 0.0f, 1.0f};

    static void registerType(TypeRegistry& registry);

    void ApplyDamage(float damage);
    void DelayedDetonate();
    void Detonate();

    int detonations() const { return detonations_; }

private:
    int detonations_ = 0;
};

}  // namespace gr
