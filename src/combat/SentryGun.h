#pragma once
// A roadside gun that turns toward the truck and, once aimed within
// shootAngleDistance, asks the launcher on its object to fire ("Fire") every
// frame; the launcher's own spacing sets the cadence.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class TypeRegistry;

class SentryGun : public Component {
public:
    float attackRange = 100.0f;
    float shootAngleDistance = 10.0f;  // degrees
    ObjectRef target;

    static void registerType(TypeRegistry& registry);

    bool CanSeeTarget() const;

    void onFirstFrame() override;
    void onUpdate() override;
};

}  // namespace gr
