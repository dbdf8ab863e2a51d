/*
 * Takes the material's colour in Start and blends from that fixed colour, so the fade runs at an
 * even rate.
 */
#include "animation/ColorLerp.h"

#include "animation/AnimMath.h"
#include "animation/AnimationClock.h"

namespace gr {

ColorLerp::ColorLerp(int id, MaterialPtr target, const glm::vec4& destination, float speed, TexturePtr empty)
    : Id(id), Target(std::move(target)), Destination(destination), Speed(speed), Empty(std::move(empty)) {}

void ColorLerp::Start() {
    Elapsed = 0.0f;
    // Read at the start rather than at construction, so changes made in between count.
    if (Target) StartColor = Target->color();
    Destination.w = 1.0f;
    IsPlaying = true;
}

bool ColorLerp::Update() {
    if (!Target) return false;
    Elapsed += AnimationClock::frameTime() * Speed;
    // Elapsed is a fraction, not seconds: at Speed 2 the fade lasts about half a second.
    if (1.0f - Elapsed < MinArrivalDistance) {
        Target->setColor(Destination);
        IsPlaying = false;
        return false;
    }
    Target->setColor(animmath::lerp(StartColor, Destination, Elapsed));
    return true;
}

bool ColorLerp::IsEqual(const Animate::IAnimateKeyFrame& obj) const {
    auto* k = dynamic_cast<const ColorLerp*>(&obj);
    return k && k->Id == Id;
}

}  // namespace gr
