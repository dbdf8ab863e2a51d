#pragma once
// Game code's calls to the tween service:
//
//   Tween::moveTo(*cam, {0, 7, 0}, {.time = 0.5f, .ease = EaseType::linear, .axes = Axes::XY});
//   Tween::rotateTo(*cam, {18, 180, 0}, {.time = 0.5f, .ease = EaseType::linear});
//   Tween::punchScale(*truck, {6.5f, 6.5f, 6.5f}, {.ease = EaseType::linear});
//   Tween::scaleTo(*o, {2, 2, 1}, {.time = speed, .ease = EaseType::easeInOutBounce,
//                                  .loop = LoopType::pingPong, .axes = Axes::XY});
//   Tween::fadeTo(gameObject(), 0.0f, {.time = 2.5f, .ease = EaseType::linear,
//                                      .onComplete = TweenCall::on(*this, "done")});
//
// Rules in TweenRunner.h. Without a tween service every call logs an error
// and returns no tween.

#include <glm/vec3.hpp>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenCall.h"
#include "platform/tween/TweenService.h"
#include "platform/tween/TweenTypes.h"

namespace gr {

class GameObject;

struct TweenArgs {
    float time = TweenService::kDefaultTime;
    float delay = 0.0f;
    EaseType ease = TweenService::kDefaultEase;
    LoopType loop = LoopType::none;
    bool local = false;             // moves and rotations in the parent's space
    Axes axes = Axes::XYZ;          // components of the target that are driven
    bool ignoreTimeScale = false;   // run on wall time, through time scale 0
    bool includeChildren = true;    // fades: the object's children fade too
    TweenCall onComplete{};
};

class Tween {
public:
    static TweenId moveTo(GameObject& target, const glm::vec3& position, const TweenArgs& args = {});
    static TweenId rotateTo(GameObject& target, const glm::vec3& eulerDegrees, const TweenArgs& args = {});
    static TweenId scaleTo(GameObject& target, const glm::vec3& scale, const TweenArgs& args = {});
    // Kicks the scale by amount and rings back to where it was; the ease is not used.
    static TweenId punchScale(GameObject& target, const glm::vec3& amount, const TweenArgs& args = {});
    // Opacity of every tintable (text, image, renderer colour) on the object (and its children).
    static TweenId fadeTo(GameObject& target, float alpha, const TweenArgs& args = {});

    static void stop(GameObject& target);  // every tween of the object, without completion calls
    static void stop(TweenId id);
    static bool isTweening(const GameObject& target);
    static bool isRunning(TweenId id);
};

}  // namespace gr
