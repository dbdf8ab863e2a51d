/*
 * Fades a source by feeding its own volume back into each interpolation, so other changes to the
 * volume during the fade carry into it.
 */
#include "animation/MusicFade.h"

#include <algorithm>
#include <cmath>

#include "animation/AnimMath.h"
#include "animation/AnimationClock.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace gr {

MusicFade::MusicFade(int id, AudioSource& audio, float target, float speed)
    // A source holds volumes in [0, 1]; a target beyond would never be reached.
    : Audio(&audio), Speed(speed), Target(std::isfinite(target) ? std::clamp(target, 0.0f, 1.0f) : 0.0f), Id(id) {}

bool MusicFade::Update() {
    AudioSource* a = Audio.get();
    if (!a) return false;
    Elapsed += AnimationClock::frameTime() * Speed;
    // Because the start is the present volume, the fade speeds up: from 1 to 0 with Elapsed
    // growing by 0.1, the volumes are 0.9, 0.72, 0.504.
    float volume = animmath::lerp(a->volume(), Target, Elapsed);
    if (std::abs(Target - volume) < MinArrivalDistance) {
        a->setVolume(Target);
        return false;
    }
    a->setVolume(volume);
    return true;
}

bool MusicFade::IsEqual(const Animate::IAnimateKeyFrame& obj) const {
    auto* k = dynamic_cast<const MusicFade*>(&obj);
    return k && k->Audio.object() == Audio.object();
}

}  // namespace gr
