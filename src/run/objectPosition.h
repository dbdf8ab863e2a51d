#pragma once
// Keeps an effect on the truck: floating above it, or (the storm shield)
// around it on the road.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class TypeRegistry;

class objectPosition : public Component {
public:
    static void registerType(TypeRegistry& registry);
    void onUpdate() override;

private:
    ObjectRef trPlayerTruck;
};

}  // namespace gr
