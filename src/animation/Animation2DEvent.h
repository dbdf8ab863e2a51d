#pragma once
// One named animation of an asset: its frames, their rate and its flags.

#include <array>
#include <vector>

#include "animation/Animation2DFrame.h"
#include "platform/core/Fields.h"

namespace gr {

// The event's own flags decide looping and hiding at the end; the flags of a
// playback decide its direction. Ping-pong and rewind have no effect.
enum class AnimationFlags : int {
    EVENT_ONCE = 0,
    EVENT_LOOP = 1,
    EVENT_HIDE_AFTER_STOPPED = 2,
    EVENT_DONT_STOP_WAV = 4,
    EVENT_PING_PONG = 8,
    EVENT_REWIND = 16,
    EVENT_REVERSE = 4096,
};
constexpr AnimationFlags operator|(AnimationFlags a, AnimationFlags b) {
    return static_cast<AnimationFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool hasFlag(AnimationFlags set, AnimationFlags f) { return (static_cast<int>(set) & static_cast<int>(f)) != 0; }

constexpr auto enumMembers(AnimationFlags*) {
    return std::array{EnumMember{"EVENT_ONCE", 0},          EnumMember{"EVENT_LOOP", 1},    EnumMember{"EVENT_HIDE_AFTER_STOPPED", 2},
                      EnumMember{"EVENT_DONT_STOP_WAV", 4}, EnumMember{"EVENT_PING_PONG", 8}, EnumMember{"EVENT_REWIND", 16},
                      EnumMember{"EVENT_REVERSE", 4096}};
}

class Animation2DEvent {
public:
    Animation2DEvent() = default;
    Animation2DEvent(float fps, AnimationFlags flags, std::vector<Animation2DFrame> frames)
        : Fps(fps), Flags(flags), Frames(std::move(frames)) {}
    // framesNo empty slots, filled by SetFrame.
    Animation2DEvent(float fps, int flags, int framesNo)
        : Fps(fps), Flags(static_cast<AnimationFlags>(flags)), Frames(framesNo > 0 ? static_cast<std::size_t>(framesNo) : 0) {}

    void SetFrame(int idx, const Animation2DFrame& frame) { Frames.at(static_cast<std::size_t>(idx)) = frame; }

    bool Loop() const { return hasFlag(Flags, AnimationFlags::EVENT_LOOP); }
    bool HideAfterStop() const { return hasFlag(Flags, AnimationFlags::EVENT_HIDE_AFTER_STOPPED); }
    bool DontStopWav() const { return hasFlag(Flags, AnimationFlags::EVENT_DONT_STOP_WAV); }

    float Fps = 0.0f;  // frames per second
    AnimationFlags Flags = AnimationFlags::EVENT_ONCE;
    std::vector<Animation2DFrame> Frames;
};

}  // namespace gr
