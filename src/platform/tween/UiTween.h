#pragma once
// Game code's calls to the UI tween service:
//
//   UiTween::moveLocal(*popup, {0, 0, 0}, 0.2f, {.onComplete = TweenCall::on(*this, "donePause")});
//   UiTween::alpha(*indicator, 0.0f, 0.5f, {.loop = LoopType::pingPong});   // blink forever
//   UiTween::cancel(*indicator);
//
// Rules in TweenRunner.h; default ease in UiTweenService.h.

#include <glm/vec3.hpp>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenCall.h"
#include "platform/tween/TweenTypes.h"
#include "platform/tween/UiTweenService.h"

namespace gr {

class GameObject;

struct UiTweenArgs {
    float delay = 0.0f;
    EaseType ease = UiTweenService::kDefaultEase;
    LoopType loop = LoopType::none;  // pingPong: an endless yoyo
    Axes axes = Axes::XYZ;
    bool ignoreTimeScale = false;
    TweenCall onComplete{};
};

class UiTween {
public:
    // Local position (canvas units for UI objects).
    static TweenId moveLocal(GameObject& target, const glm::vec3& to, float time, const UiTweenArgs& args = {});
    // Opacity of the object's own text or image (its Tintable).
    static TweenId alpha(GameObject& target, float to, float time, const UiTweenArgs& args = {});

    static void cancel(GameObject& target);  // every UI tween of the object, without completion calls
    static void cancel(TweenId id);
    static bool isTweening(const GameObject& target);
    static bool isRunning(TweenId id);
};

}  // namespace gr
