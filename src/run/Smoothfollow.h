#pragma once
// The run's follow camera, on "Main Camera": behind the truck (mode 0: 10 m
// back, 7 m up, looking down the road) or beside it (mode 1: the side view,
// from the left and above). Only x is smoothed; height and distance are set
// every frame. The camera button "btnCamera" switches between the two: its
// touch collider's TouchDown lights it, its TouchUp (the finger lifting)
// switches the view.

#include <memory>

#include "input/TouchEvent.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class Material;
class TypeRegistry;
using MaterialPtr = std::shared_ptr<Material>;

class Smoothfollow : public Component {
public:
    static inline ObjectRef mycontroller;  // the followed truck
    static inline int cam = 0;             // 0 behind, 1 side view; the HUD reads it at game over

    MaterialPtr matGlowOn;   // the camera button while pressed
    MaterialPtr matGlowOff;  // and released

    static void registerType(TypeRegistry& registry);

    // Touch handlers of the camera button; they act only for "btnCamera".
    void processButtonsDown(GameObject* source);
    void processButtonsUp(GameObject* source);

    void onFirstFrame() override;
    void onUpdate() override;
    void onDestroy() override;

    float followDistance() const { return distance; }
    float height() const { return camYPos; }

private:
    float distance = 10.0f;
    float camYPos = 7.0f;
    ObjectRef trCam;  // "Main Camera"
    ObjectRef cameraButton_;  // "btnCamera", whose touch events this listens to
    TouchEvent::Token buttonDown_{}, buttonUp_{};
};

}  // namespace gr
