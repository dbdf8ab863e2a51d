#pragma once
// The input state of the current frame: touches with finger id, position and
// phase; the mouse; keys held, pressed and released this frame; the device
// acceleration (tilt) vector. Backends (SDL events, the script runner) feed
// events in; Input::beginFrame turns them into this frame's state, applying at
// most one phase change per finger per frame so that a press and a release
// fed together are seen in two frames, as a player's would be.
// Screen positions are pixels with the origin at the bottom left.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace gr {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
const char* touchPhaseName(TouchPhase p);

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

using KeyCode = std::int32_t;  // SDL keycodes

class Input {
public:
    static constexpr int kMaxTouches = 16;       // fingers tracked at once; more are dropped
    static constexpr int kMaxQueuedEvents = 256;  // events waiting for their frame
    static constexpr int kMouseButtons = 3;       // left, right, middle

    static Input& get();
    // Back to nothing held (new engine, tests).
    void reset();

    // Game-facing queries
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int i) const { return touches_[static_cast<std::size_t>(i)]; }
    const std::vector<Touch>& touches() const { return touches_; }
    bool mousePresent() const { return mousePresent_; }
    glm::vec2 mousePosition() const { return mousePosition_; }
    bool mouseButton(int b) const { return valid(b) && mouseHeld_[static_cast<std::size_t>(b)]; }
    bool mouseButtonDown(int b) const { return valid(b) && mouseDown_[static_cast<std::size_t>(b)]; }
    bool mouseButtonUp(int b) const { return valid(b) && mouseUp_[static_cast<std::size_t>(b)]; }
    bool key(KeyCode k) const;
    bool keyDown(KeyCode k) const;
    bool keyUp(KeyCode k) const;
    bool anyKeyDown() const { return !pressed_.empty(); }
    // The device acceleration; (0, -1, 0) is a device lying level.
    glm::vec3 acceleration() const { return acceleration_; }

    // Key names as SDL spells them ("Space", "Left", "Escape", "X"); 0 when unknown.
    static KeyCode keyFromName(std::string_view name);

    // Feeding
    void beginFrame();
    void feedKey(KeyCode k, bool down);
    void feedTouch(int fingerId, glm::vec2 position, bool down, bool up);  // down, move (both false) or up
    void feedMouseButton(int button, bool down, glm::vec2 position);
    void feedMouseMove(glm::vec2 position);
    void setMousePresent(bool present) { mousePresent_ = present; }
    void setAcceleration(const glm::vec3& a) { acceleration_ = a; }
    // Keys held stay held; a lost focus releases everything.
    void releaseAll();

private:
    static bool valid(int b) { return b >= 0 && b < kMouseButtons; }

    enum class EventKind : std::uint8_t { Key, TouchDown, TouchMove, TouchUp, MouseDown, MouseUp, MouseMove };
    struct Event {
        EventKind kind;
        int code;  // key code, finger id or mouse button
        glm::vec2 position;
        bool down;
    };

    std::vector<Touch> touches_;
    std::vector<Event> queue_;
    std::vector<Event> carry_;      // events deferred to a later frame
    std::vector<int> touched_;
    std::vector<KeyCode> held_, pressed_, released_;
    std::array<bool, kMouseButtons> mouseHeld_{}, mouseDown_{}, mouseUp_{};
    glm::vec2 mousePosition_{0.0f};
    bool mousePresent_ = true;
    glm::vec3 acceleration_{0.0f, -1.0f, 0.0f};
};

}  // namespace gr
