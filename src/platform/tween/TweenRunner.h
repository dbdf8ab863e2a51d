#pragma once
// The machinery both tween services share: a fixed table of tweens advanced
// once per frame, each easing one property of one object (position, rotation,
// scale or opacity) from the value it had when it started to a target.
//
// Rules:
// - a tween starts when it is asked for (after its delay, if it has one) and
//   takes its first step in the next frame's update, so a 0.5 s tween asked
//   for in frame N has arrived in frame N + 30 at 60 frames per second;
// - when it starts, it takes over its property: another tween of the same
//   object driving the same property ends (without its completion call);
//   a request identical to a tween still running or waiting is dropped, so
//   asking every frame for the same loop keeps the one loop going;
// - it advances by the frame's scaled time (time scale 0 freezes it) unless
//   it ignores the time scale; nothing else pauses it;
// - a one-shot tween ends exactly on its target (a punch: on its start value)
//   and then makes its completion call, once; looping tweens never end by
//   themselves and make no call;
// - a tween whose object is destroyed or becomes inactive ends silently.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/ObjectId.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenCall.h"
#include "platform/tween/TweenTypes.h"

namespace gr {

class Engine;
class GameObject;

enum class TweenKind : std::uint8_t { Move, Rotate, Scale, PunchScale, Fade };

struct TweenRequest {
    TweenKind kind = TweenKind::Move;
    glm::vec3 to{0.0f};        // position, Euler angles (degrees), scale, punch amount; x is the opacity of a fade
    float time = 1.0f;         // seconds
    float delay = 0.0f;
    EaseType ease = EaseType::linear;
    LoopType loop = LoopType::none;
    Axes axes = Axes::XYZ;
    bool local = false;        // moves and rotations: local instead of world
    bool ignoreTimeScale = false;
    bool includeChildren = true;  // fades: every tintable below the object too
    TweenCall onComplete{};
};

class TweenRunner {
public:
    static constexpr std::size_t kReservedTweens = 512;  // running tweens before the table grows

    // tag names the service in log lines ("TWEEN", "UITWEEN").
    explicit TweenRunner(const char* tag);

    TweenId add(GameObject& target, const TweenRequest& request);
    void update(Engine& engine);

    void kill(TweenId id);
    void killAll(const GameObject& target);
    void clear();
    bool running(TweenId id) const;
    bool tweening(const GameObject& target) const;
    std::size_t count() const { return alive_; }

private:
    enum class Property : std::uint8_t { Position, Rotation, Scale, Alpha };
    struct Slot {
        TweenRequest request;
        ObjectId object;
        std::uint32_t generation = 1;
        std::uint64_t createdFrame = 0;
        std::uint64_t seq = 0;       // start order
        double elapsed = 0.0;
        float delayLeft = 0.0f;
        glm::vec3 from{0.0f};
        float fromAlpha = 1.0f;
        bool alive = false;
        bool started = false;
    };

    static Property propertyOf(TweenKind k);
    static bool sameRequest(const TweenRequest& a, const TweenRequest& b);
    void start(Slot& s, GameObject& o, std::uint32_t index);
    void apply(Slot& s, GameObject& o, float fraction, bool finished);
    void release(std::uint32_t index);

    const char* tag_;
    std::vector<Slot> slots_;            // index 0 unused: TweenId 0 is none
    std::vector<std::uint32_t> free_;
    std::vector<TweenCall> done_;        // completion calls of this frame, made after the walk
    std::size_t alive_ = 0;
    std::uint64_t nextSeq_ = 1;
    std::uint64_t frame_ = 0;            // the frame being updated (or last updated)
};

}  // namespace gr
