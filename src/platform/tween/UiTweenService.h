#pragma once
// The UI tween service: local moves of UI objects (canvas units, through
// Transform::localPosition), text fades, endless yoyo loops, kill. Reached
// through UiTween (UiTween.h). Its default ease is easeOutQuad: panels and
// indicators slide in fast and settle without overshoot, and still land
// exactly on their target. Same rules as the tween service (TweenRunner.h):
// a new move of an object replaces its running move, so a popup closed while
// it is still opening never gets the opening's completion call.

#include "platform/core/Systems.h"
#include "platform/tween/TweenRunner.h"

namespace gr {

class UiTweenService final : public IFrameService {
public:
    static constexpr EaseType kDefaultEase = EaseType::easeOutQuad;

    UiTweenService();
    ~UiTweenService() override;
    UiTweenService(const UiTweenService&) = delete;
    UiTweenService& operator=(const UiTweenService&) = delete;

    static UiTweenService* current();

    void update(Engine& engine) override { runner_.update(engine); }

    TweenRunner& runner() { return runner_; }

private:
    TweenRunner runner_{"UITWEEN"};
};

}  // namespace gr
