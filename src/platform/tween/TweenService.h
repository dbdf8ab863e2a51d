#pragma once
// The tween service: moves, rotations, scales, punches and fades of scene
// objects, world or local, advanced once per frame after the per-frame
// updates (Engine::addService). Game code reaches it through Tween (Tween.h).
// Its defaults: 1 s, easeOutExpo, no loop. One service exists at a time; it
// must outlive the engine it is added to (declare it first).

#include "platform/core/Systems.h"
#include "platform/tween/TweenRunner.h"

namespace gr {

class TweenService final : public IFrameService {
public:
    static constexpr float kDefaultTime = 1.0f;
    static constexpr EaseType kDefaultEase = EaseType::easeOutExpo;

    TweenService();
    ~TweenService() override;
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    static TweenService* current();

    // Tweens of objects that survive a scene load go on; the others end with their objects.
    void update(Engine& engine) override { runner_.update(engine); }

    TweenRunner& runner() { return runner_; }

private:
    TweenRunner runner_{"TWEEN"};
};

}  // namespace gr
