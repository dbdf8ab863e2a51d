#pragma once
// A marker on the large explosion templates; it has no behaviour.

#include "platform/core/Component.h"

namespace gr {

class TypeRegistry;

class ExplosionAdvanced : public Component {
public:
    static void registerType(TypeRegistry& registry);
};

}  // namespace gr
