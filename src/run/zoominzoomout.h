#pragma once
// Pulses an object's size (a pickup's glow, a button): the tween service
// scales it to (MaxScaleX, MaxScaleY) and back, bouncing, for ever. Asking
// every frame keeps the one loop going.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class TypeRegistry;

class zoominzoomout : public Component {
public:
    int MaxScaleX = 1;
    int MaxScaleY = 1;
    float speed = 1.0f;  // seconds of one swing

    static void registerType(TypeRegistry& registry);
    void onFirstFrame() override;
    void onUpdate() override;

private:
    ObjectRef obj;
};

}  // namespace gr
