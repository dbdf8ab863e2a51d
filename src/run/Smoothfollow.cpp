#include "run/Smoothfollow.h"

#include <algorithm>

#include "platform/core/Engine.h"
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
    cam = 0;
}

void Smoothfollow::onUpdate() {
    if (carscript::isGameOver) return;
    GameObject* c = trCam.get();
    GameObject* truck = mycontroller.get();
    if (!c || !truck) return;
    const float k = std::clamp(kFollowRate * gameObject().engine().time().deltaTime, 0.0f, 1.0f);
    const float truckZ = truck->transform().position().z;
    Transform& ct = c->transform();
    if (cam == 0) {
        float x0 = transform().position().x;
        ct.setPosition({x0 + (0.0f - x0) * k, camYPos, truckZ + distance});
        ct.setEulerAngles({18.0f, 180.0f, 0.0f});
    } else if (cam == 1) {
        float x0 = ct.position().x;
        ct.setPosition({x0 + (kSideX - x0) * k, kSideHeight, truckZ + kSideBehind});
        ct.setEulerAngles({18.0f, 150.0f, 0.0f});
    }
}

void Smoothfollow::processButtonsDown(GameObject* source) {
    if (!source || source->name() != "btnCamera" || carscript::isGameOver || carscript::blnPause) return;
    setMaterialOf(source, matGlowOn);
}

void Smoothfollow::processButtonsUp(GameObject* source) {
    if (!source || source->name() != "btnCamera" || carscript::isGameOver || carscript::blnPause) return;
    setMaterialOf(source, matGlowOff);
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
