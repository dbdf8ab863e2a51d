/*
 * Keeps the main camera with the truck in one of two views, chosen by the shared mode cam.
 * onFirstFrame finds the camera, truck and button and subscribes to the button's touches; onUpdate
 * then places the camera from the truck's z every frame. A press only changes the button's
 * material, while the release switches the mode, and the next update shows the new view. The
 * camera stands still once the game is over.
 */
#include "run/Smoothfollow.h"

#include <algorithm>

#include "input/ObserverCollider.h"
#include "input/ObserverTouch.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderFields.h"
#include "run/RunPlatform.h"
#include "run/carscript.h"

namespace gr {

namespace {
constexpr float kSideX = -8.0f;       // mode 1: where the camera drifts across the road
constexpr float kSideHeight = 8.0f;
constexpr float kSideBehind = 15.0f;
constexpr float kFollowRate = 2.0f;   // blend factor per second of the smoothed x
}  // namespace

void Smoothfollow::registerType(TypeRegistry& registry) {
    registry.add<Smoothfollow>("Smoothfollow")
        .field("matGlowOn", &Smoothfollow::matGlowOn)
        .field("matGlowOff", &Smoothfollow::matGlowOff)
        .method("processButtonsDown", &Smoothfollow::processButtonsDown)
        .method("processButtonsUp", &Smoothfollow::processButtonsUp);
}

void Smoothfollow::onFirstFrame() {
    Engine& e = gameObject().engine();
    trCam = e.find("Main Camera");
    distance = 10.0f;
    camYPos = 7.0f;
    mycontroller = e.find("playertruck");
    // cam is static and outlives the component, so a new run must put it back to the rear view.
    cam = 0;
    // The camera button is a touchable screen object: its press and release come from the touch dispatcher.
    GameObject* button = e.find("btnCamera");
    ObserverCollider* touch = button ? button->getComponent<ObserverCollider>() : nullptr;
    if (!touch) {
        Log::error("RUN: [btnCamera] no camera button with a touch collider; the side view cannot be chosen");
        return;
    }
    // Stored only once a touch collider is found: an empty reference tells onDestroy that there is
    // nothing to unsubscribe.
    cameraButton_ = button;
    buttonDown_ = touch->TouchDown.subscribe([this](ObserverTouch& t) { processButtonsDown(&t.TouchCollider->gameObject()); });
    buttonUp_ = touch->TouchUp.subscribe([this](ObserverTouch& t) { processButtonsUp(&t.TouchCollider->gameObject()); });
}

void Smoothfollow::onDestroy() {
    // The handlers point at this component: nothing may call them once it is gone.
    GameObject* button = cameraButton_.get();
    // The button may have been destroyed first, in which case there is no collider left to
    // unsubscribe from.
    if (ObserverCollider* touch = button ? button->getComponent<ObserverCollider>() : nullptr) {
        touch->TouchDown.unsubscribe(buttonDown_);
        touch->TouchUp.unsubscribe(buttonUp_);
    }
    cameraButton_.reset();
}

void Smoothfollow::onUpdate() {
    if (carscript::isGameOver) return;
    GameObject* c = trCam.get();
    GameObject* truck = mycontroller.get();
    if (!c || !truck) return;
    // A frame of 0.02 s gives k = 0.04; from half a second upward k stays at 1 and x lands on its
    // goal without overshooting.
    const float k = std::clamp(kFollowRate * gameObject().engine().time().deltaTime, 0.0f, 1.0f);
    const float truckZ = truck->transform().position().z;
    Transform& ct = c->transform();
    if (cam == 0) {
        float x0 = transform().position().x;
        // Only x is blended; height and z are set outright. With distance 10 and the truck at z
        // -100, the camera stands at z -90, and the yaw of 180 turns it to face -z, toward the
        // truck.
        ct.setPosition({x0 + (0.0f - x0) * k, camYPos, truckZ + distance});
        ct.setEulerAngles({18.0f, 180.0f, 0.0f});
    } else if (cam == 1) {
        float x0 = ct.position().x;
        // From x 0 with k = 0.04, the first step goes to -0.32, and later steps shrink as -8 comes
        // near.
        ct.setPosition({x0 + (kSideX - x0) * k, kSideHeight, truckZ + kSideBehind});
        ct.setEulerAngles({18.0f, 150.0f, 0.0f});
    }
}

void Smoothfollow::processButtonsDown(GameObject* source) {
    // Touches count only on the camera button itself, and only while the run is neither over nor
    // paused.
    if (!source || source->name() != "btnCamera" || carscript::isGameOver || carscript::blnPause) return;
    setMaterialOf(source, matGlowOn);
}

void Smoothfollow::processButtonsUp(GameObject* source) {
    if (!source || source->name() != "btnCamera" || carscript::isGameOver || carscript::blnPause) return;
    setMaterialOf(source, matGlowOff);
    // The rear view's distance and height are restored together with the mode, since onUpdate
    // reads both in mode 0.
    if (cam == 1) {
        distance = 10.0f;
        cam = 0;
        camYPos = 7.0f;
    } else if (cam == 0) {
        distance = 3.0f;
        cam = 1;
    }
}

}  // namespace gr
