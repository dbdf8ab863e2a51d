#pragma once
// The trigger volume of a helicopter (its child, reaching ahead along the
// road): the truck entering it starts the helicopter, unless the storm
// power-up is running.

#include "platform/core/Component.h"

namespace gr {

class TypeRegistry;

class startachopper : public Component {
public:
    static void registerType(TypeRegistry& registry);
    void onTriggerEnter(Collider& other) override;
    void triggerEntered(GameObject& other);
};

}  // namespace gr
