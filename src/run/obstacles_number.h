#pragma once
// A marker on obstacle templates; it has no behaviour.

#include "platform/core/Component.h"

namespace gr {

class TypeRegistry;

class obstacles_number : public Component {
public:
    static void registerType(TypeRegistry& registry);
};

}  // namespace gr
