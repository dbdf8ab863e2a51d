/*
 * Moves the angle by a share of what is left each update, so the turn starts fast and slows down
 * near its end.
 */
#include "animation/AnnRotateToKeyFrame.h"

#include <cmath>

#include "animation/AnimMath.h"
#include "animation/Animation2D.h"
#include "animation/AnimationClock.h"
#include "platform/core/GameObject.h"

namespace gr {

AnnRotateToKeyFrame::AnnRotateToKeyFrame(int id, Animation2D& source, float destination, float speed)
    : Source(&source), Destination(destination), Speed(speed), Id(id) {}

// Angles above 180 become negative: 270 gives -90.
float AnnRotateToKeyFrame::currentAngle(const Animation2D& sprite) {
    float z = sprite.transform().localEulerAngles().z;  // [0, 360)
    return z > 180.0f ? z - 360.0f : z;
}

// StartPos is read here, so a value set later has no effect on the running turn.
void AnnRotateToKeyFrame::Start() {
    Elapsed = 0.0f;
    Current = StartPos;
}

bool AnnRotateToKeyFrame::Update() {
    Animation2D* s = Source.get();
    if (!s) return false;
    const float dt = AnimationClock::frameTime();
    Elapsed += dt * Speed;
    // With dt x Speed = 0.1, a turn from 0 to 90 goes to 9, then 17.1.
    Current = animmath::lerp(Current, Destination, dt * Speed);
    bool running = true;
    // A proportional approach only nears its goal, so this snap is what ends it.
    if (std::abs(Current - Destination) < MinArrivalDistance) {
        Current = Destination;
        running = false;
    }
    Transform& t = s->transform();
    glm::vec3 e = t.localEulerAngles();
    t.setLocalEulerAngles(glm::vec3(e.x, e.y, Current));
    s->SetFrame();
    return running;
}

bool AnnRotateToKeyFrame::IsEqual(const Animate::IAnimateKeyFrame& obj) const {
    auto* k = dynamic_cast<const AnnRotateToKeyFrame*>(&obj);
    // Two turns of one sprite are equal whatever their destinations.
    return k && k->Source.object() == Source.object();
}

}  // namespace gr
