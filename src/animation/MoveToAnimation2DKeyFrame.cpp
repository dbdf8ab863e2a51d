/*
 * Advances a fraction by frame time times Speed and places the sprite's transform at that point
 * between start and destination, until it is close enough to snap.
 */
#include "animation/MoveToAnimation2DKeyFrame.h"

#include <glm/geometric.hpp>

#include "animation/AnimMath.h"
#include "animation/Animation2D.h"
#include "animation/AnimationClock.h"
#include "platform/core/GameObject.h"

namespace gr {

MoveToAnimation2DKeyFrame::MoveToAnimation2DKeyFrame(int id, Animation2D& source, const glm::vec2& destination, float speed)
    : Source(&source), Destination(destination), Speed(speed), Id(id) {}

bool MoveToAnimation2DKeyFrame::Update() {
    Animation2D* s = Source.get();
    if (!s) return false;
    Elapsed += AnimationClock::frameTime() * Speed;
    TargetPos = animmath::lerp(StartPos, Destination, Elapsed);
    bool running = true;
    // The distance left is what counts, not Elapsed: a path of length 1 snaps after about 0.995 of
    // the way, and a zero-length path completes in its first update.
    if (glm::length(TargetPos - Destination) < MinArrivalDistance) {
        TargetPos = Destination;
        running = false;
    }
    Transform& t = s->Trans();
    t.setLocalPosition(glm::vec3(TargetPos, t.localPosition().z));
    return running;
}

bool MoveToAnimation2DKeyFrame::IsEqual(const Animate::IAnimateKeyFrame& obj) const {
    auto* k = dynamic_cast<const MoveToAnimation2DKeyFrame*>(&obj);
    return k && k->Source.object() == Source.object();
}

}  // namespace gr
