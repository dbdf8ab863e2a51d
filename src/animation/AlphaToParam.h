#pragma once
// An eased fade of a material's opacity (the alpha of "_Color") on the game
// clock: waits for its delay, then eases from the alpha the material had when
// the keyframe was built to the destination over `speed` seconds, and at the
// end (or at once for a duration of 0) writes the destination exactly.
// Red, green and blue are left as they are.
//
// A running keyframe decides whether a new one replaces it: a running
// AlphaToParam declares itself equal to a ColorLerp of the same id, so a new
// colour fade of that id replaces it. A new AlphaToParam replaces nothing
// (a ColorLerp is equal only to ColorLerps): two fades of one material then
// both write, the later started last.

#include "animation/EasedKeyFrameParam.h"
#include "animation/TweenAlphaObject.h"
#include "platform/render/Material.h"

namespace gr {

class AlphaToParam : public EasedKeyFrameParam<AlphaToParam, TweenAlphaObject> {
public:
    AlphaToParam(int id, MaterialPtr target, float destination, float speed, float delay, Ease ease);

    bool IsEqual(const Animate::IAnimateKeyFrame& obj) const override;

    const TweenAlphaObject& Tween() const { return tween; }
    Material* target() const { return Target.get(); }
    static void write(Material& m, float alpha);

    MaterialPtr Target;
    float Speed;  // the duration in seconds, also held by the tween
};

}  // namespace gr
