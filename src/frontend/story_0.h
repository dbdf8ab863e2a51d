#pragma once
// The story's truck: it rolls up to the soldier with its body rumbling and its
// wheels turning, and starts the background music when it has arrived.
// Disabled in the scene until the story script enables it.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class TypeRegistry;

class story_0 : public Component {
public:
    static constexpr float kApproachSeconds = 5.0f;
    static constexpr float kRumbleHeight = 0.03f;  // metres of random lift each physics step

    static inline bool blnStop = false;

    static void registerType(TypeRegistry& registry);

    ObjectRef trTruck;
    ObjectRef trSoldier;
    float fWheelSpeed = 5.0f;
    ObjectRef goWheelFL, goWheelFR, goWheelRL, goWheelRR;
    ObjectRef goTextMeshTruck;
    std::string bgAudio;  // clip started when the truck has arrived

    void onEnable() override;
    void onPhysicsStep() override;
    void done();
    Routine Approach();

private:
    bool started_ = false;
};

}  // namespace gr
