#pragma once
// Vibrates an object along its local z (the storm visual on the truck).

#include "platform/core/Component.h"

namespace gr {

class TypeRegistry;

class objectshake : public Component {
public:
    static constexpr float kNearZ = 0.36f;  // the local z range it jitters in
    static constexpr float kFarZ = 0.4f;

    static void registerType(TypeRegistry& registry);
    void onUpdate() override;
};

}  // namespace gr
