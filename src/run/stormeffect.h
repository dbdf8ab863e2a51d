#pragma once
// On the storm shield around the truck: a ram of the shield ("DecreasePlayerLife"
// from a police car) is handed on to the truck, which takes no damage while the
// storm runs.

#include "platform/core/Component.h"

namespace gr {

class TypeRegistry;

class stormeffect : public Component {
public:
    static void registerType(TypeRegistry& registry);
    void DecreasePlayerLife(int damage);
};

}  // namespace gr
