#pragma once
// One eased change of a value: duration, delay and curve, plus the state of
// its run (armed at startTime, waiting for its delay, running, ended).

#include <string>

#include "animation/Ease.h"
#include "animation/TweenType.h"

namespace gr {

class BaseTweenObject {
public:
    virtual ~BaseTweenObject() = default;

    float totalTime = 0.0f;  // seconds
    float delay = 0.0f;      // seconds after startTime before the tween may start
    Ease ease = Ease::Linear;

    TweenType tweenType() const { return tweenType_; }
    double startTime() const { return startTime_; }  // game clock when armed
    void setStartTime(double t) { startTime_ = t; }
    bool ended() const { return ended_; }
    void setEnded(bool e) { ended_ = e; }
    bool canStart() const { return canStart_; }
    void setCanStart(bool c) { canStart_ = c; }
    const std::string& id() const { return id_; }

    // The text id "tween" + the game clock: tweens made in one frame share it.
    void Init();
    void CopyTween(const BaseTweenObject& tween);

protected:
    explicit BaseTweenObject(TweenType type) : tweenType_(type) {}
    BaseTweenObject(const BaseTweenObject&) = default;
    BaseTweenObject& operator=(const BaseTweenObject&) = default;

private:
    TweenType tweenType_;
    double startTime_ = 0.0;
    bool ended_ = false;
    bool canStart_ = false;
    std::string id_;
};

}  // namespace gr
