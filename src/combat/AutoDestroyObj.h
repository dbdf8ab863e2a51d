#pragma once
// Removes its object 3 s after it is enabled (short-lived effect copies).

#include "platform/core/Component.h"

namespace gr {

class TypeRegistry;

class AutoDestroyObj : public Component {
public:
    static constexpr float kLifetime = 3.0f;

    static void registerType(TypeRegistry& registry);
    void onEnable() override;
};

}  // namespace gr
