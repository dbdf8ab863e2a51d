#pragma once
// A helicopter waiting high above the road: when the truck comes near (its
// startachopper trigger) it drops to fighting height with its rotor sound; it
// falls silent when the run ends.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class TypeRegistry;

class Chopper : public Component {
public:
    static constexpr float kFightHeight = 4.0f;  // height it moves to
    static constexpr float kMoveTime = 3.0f;     // seconds the move takes

    ObjectRef trChopper;    // kept for the templates; no behaviour
    ObjectRef firstShot;    // an object with a camera
    float Turn = 0.0f;      // kept for the templates; no behaviour
    ObjectRef chopperSound; // object with the rotor's sound source

    static void registerType(TypeRegistry& registry);

    void StartChopper();
    void DisableFirstShot();
    void onUpdate() override;
};

}  // namespace gr
