#pragma once
// A score label that rises along its own up axis and removes itself after
// destroyTime.

#include "platform/core/Component.h"

namespace gr {

class TypeRegistry;

class Points_Number : public Component {
public:
    float speed = 0.0f;        // units per second
    float destroyTime = 0.0f;  // seconds

    static void registerType(TypeRegistry& registry);

    Routine DestroyGO();
    void onFirstFrame() override;
    void onUpdate() override;
};

}  // namespace gr
