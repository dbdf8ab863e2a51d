#pragma once
// Keeps an object (the far backdrop) 300 m ahead of the truck.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class TypeRegistry;

class WallSmoothfollow : public Component {
public:
    static constexpr float kAhead = 300.0f;

    static void registerType(TypeRegistry& registry);
    void onFirstFrame() override;
    void onLateUpdate() override;

private:
    ObjectRef mycontroller;
};

}  // namespace gr
