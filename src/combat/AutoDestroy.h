#pragma once
// Clean-up of short-lived objects (effects, spent shells): after `time`
// seconds the object is destroyed, or, when it is a pool member, put back
// clean (no rotation, no velocity) by deactivating it.

#include "platform/core/Component.h"

namespace gr {

class TypeRegistry;

class AutoDestroy : public Component {
public:
    float time = 1.0f;         // seconds the object lives
    bool isFromPool = false;   // recycle instead of destroy
    bool isExplosion = false;  // kept for the templates; no behaviour

    static void registerType(TypeRegistry& registry);

    void onEnable() override;
    void onUpdate() override;

private:
    float tempTime = 0.0f;  // countdown
};

}  // namespace gr
