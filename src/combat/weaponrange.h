#pragma once
// A trigger volume ahead of an armed enemy: the truck entering it starts the
// enemy gun's automatic fire. The enemy's destruction or the road clean-up
// stops it.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class TypeRegistry;

class weaponrange : public Component {
public:
    ObjectRef msgObject;  // the object carrying the gun

    static void registerType(TypeRegistry& registry);
    void onTriggerEnter(Collider& other) override;
};

}  // namespace gr
