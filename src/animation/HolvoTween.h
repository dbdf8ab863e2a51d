#pragma once
// Plays the tween descriptions set in the scene on its own object: each tween
// waits for its delay, takes the object's value at that moment as its start,
// eases to its target on the game clock, and ends the earlier tweens of its
// kind (those made in another frame: tweens made together share an id and run
// side by side). With loopArray, once every tween has ended they all re-arm
// and run again from their delays.
//
// Opacity is read and written through the object's Tintable component (a
// screen picture, a text, a renderer's material colour); an object with none
// has nothing to fade, which is logged once, and its alpha tweens only keep
// time.

#include <memory>
#include <vector>

#include "animation/TweenAlphaObject.h"
#include "animation/TweenPositionObject.h"
#include "animation/TweenRotationObject.h"
#include "platform/core/Component.h"

namespace gr {

class HolvoTween : public Component {
public:
    // Scene-set
    std::vector<TweenPositionObject> positions;
    std::vector<TweenRotationObject> rotations;
    std::vector<TweenAlphaObject> alphas;
    bool loopArray = false;

    void AddTweens();
    void TweenPosition(const TweenPositionObject& desc);
    void TweenRotation(const TweenRotationObject& desc);
    void TweenAlpha(const TweenAlphaObject& desc);
    void ClearTweensSameType(const BaseTweenObject& tween);
    void DetectDelay();
    void UpdateTween();
    void UpdatePosition(TweenPositionObject& t);
    void UpdateRotation(TweenRotationObject& t);
    void UpdateAlpha(TweenAlphaObject& t);
    void MakeLoop();
    void EndTween(BaseTweenObject& tween) { tween.setEnded(true); }

    const std::vector<std::unique_ptr<BaseTweenObject>>& runningTweens() const { return tweens; }

    void onFirstFrame() override;
    void onUpdate() override;

private:
    bool readAlpha(float& out);
    void writeAlpha(float a);

    std::vector<std::unique_ptr<BaseTweenObject>> tweens;
    bool warnedNoTint_ = false;
};

}  // namespace gr
