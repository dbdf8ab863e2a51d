#pragma once
// Keeps an object (a camera) facing a target, turning smoothly or at once.
// The intro camera uses it to watch the truck drive up.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class TypeRegistry;

class ObjectLookAt : public Component {
public:
    ObjectRef target;     // what to face
    float damping = 6.0f; // turn rate of the smooth mode
    bool smooth = true;   // turn gradually instead of snapping

    static void registerType(TypeRegistry& registry);

    void onFirstFrame() override;
    void onUpdate() override;
};

}  // namespace gr
