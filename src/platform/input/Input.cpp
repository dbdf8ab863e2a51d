/*
 * Queues raw events and turns them into one consistent state per frame. The key, touch and mouse
 * feeds and releaseAll only append to queue_; beginFrame retires last frame's changes, applies the
 * queue in order and moves what must wait into carry_, which goes first next time. The key, button
 * and touch queries therefore show nothing of an event until the beginFrame that applies it, and a
 * press or release is reported for a single frame.
 */
#include "platform/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace gr {

const char* touchPhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}

Input& Input::get() {
    static Input input;
    return input;
}

void Input::reset() {
    Input fresh;
    touches_.clear();
    queue_.clear();
    carry_.clear();
    held_.clear();
    pressed_.clear();
    released_.clear();
    mouseHeld_ = mouseDown_ = mouseUp_ = {};
    mousePosition_ = fresh.mousePosition_;
    mousePresent_ = true;
    acceleration_ = fresh.acceleration_;
    touches_.reserve(kMaxTouches);
    touched_.reserve(kMaxTouches);
    queue_.reserve(kMaxQueuedEvents);
    carry_.reserve(kMaxQueuedEvents);
    held_.reserve(64);
    pressed_.reserve(64);
    released_.reserve(64);
}

KeyCode Input::keyFromName(std::string_view name) {
    // SDL wants a null-terminated string, which a string_view does not promise, hence the copy.
    std::string n(name);
    SDL_Keycode k = SDL_GetKeyFromName(n.c_str());
    return k == SDLK_UNKNOWN ? 0 : static_cast<KeyCode>(k);
}

bool Input::key(KeyCode k) const { return std::find(held_.begin(), held_.end(), k) != held_.end(); }
bool Input::keyDown(KeyCode k) const { return std::find(pressed_.begin(), pressed_.end(), k) != pressed_.end(); }
bool Input::keyUp(KeyCode k) const { return std::find(released_.begin(), released_.end(), k) != released_.end(); }

void Input::feedKey(KeyCode k, bool down) {
    // A full queue drops the new event and keeps the older ones, so their order stays intact.
    if (queue_.size() < kMaxQueuedEvents) queue_.push_back({EventKind::Key, k, {}, down});
}

void Input::feedTouch(int fingerId, glm::vec2 position, bool down, bool up) {
    // down wins if both flags are set; with neither it is a move.
    EventKind kind = down ? EventKind::TouchDown : up ? EventKind::TouchUp : EventKind::TouchMove;
    if (queue_.size() < kMaxQueuedEvents) queue_.push_back({kind, fingerId, position, down});
}

void Input::feedMouseButton(int button, bool down, glm::vec2 position) {
    // beginFrame indexes the button arrays with this number unchecked, so a bad one has to stop
    // here.
    if (!valid(button)) return;
    if (queue_.size() < kMaxQueuedEvents) queue_.push_back({down ? EventKind::MouseDown : EventKind::MouseUp, button, position, down});
}

void Input::feedMouseMove(glm::vec2 position) {
    if (queue_.size() < kMaxQueuedEvents) queue_.push_back({EventKind::MouseMove, 0, position, false});
}

// Queues releases for what the last beginFrame left held instead of clearing the state, so the
// game sees ordinary key-up, mouse-up and Ended changes. These pushes skip the size limit, since a
// full queue would otherwise swallow them. Touches already Ended need none: the next beginFrame
// removes them.
void Input::releaseAll() {
    for (KeyCode k : held_) queue_.push_back({EventKind::Key, k, {}, false});
    for (int b = 0; b < kMouseButtons; ++b)
        if (mouseHeld_[static_cast<std::size_t>(b)]) queue_.push_back({EventKind::MouseUp, b, mousePosition_, false});
    for (const Touch& t : touches_)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            queue_.push_back({EventKind::TouchUp, t.fingerId, t.position, false});
}

void Input::beginFrame() {
    // Last frame's ends are gone; what began or moved is now stationary.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    pressed_.clear();
    released_.clear();
    mouseDown_ = {};
    mouseUp_ = {};

    // Deferred events first, then the new ones; one change per finger, key or button per frame.
    carry_.insert(carry_.end(), queue_.begin(), queue_.end());
    queue_.clear();
    // Swapping instead of copying lets both vectors keep their storage.
    std::swap(queue_, carry_);  // queue_: events to apply now; carry_: empty, collects deferrals
    std::vector<int>& touched = touched_;  // fingers changed this frame
    touched.clear();
    std::array<bool, kMouseButtons> buttonChanged{};
    for (const Event& e : queue_) {
        switch (e.kind) {
            case EventKind::Key: {
                // A key in either list has had its change this frame. D down and D up fed together
                // give keyDown now and keyUp after the next beginFrame; a further press waits one
                // frame more.
                bool changed = std::find(pressed_.begin(), pressed_.end(), e.code) != pressed_.end() ||
                               std::find(released_.begin(), released_.end(), e.code) != released_.end();
                if (changed) {
                    carry_.push_back(e);
                    break;
                }
                // Repeats of a held key and releases of one not held change nothing and are not
                // deferred.
                bool isHeld = key(e.code);
                if (e.down && !isHeld) {
                    held_.push_back(e.code);
                    pressed_.push_back(e.code);
                } else if (!e.down && isHeld) {
                    std::erase(held_, e.code);
                    released_.push_back(e.code);
                }
                break;
            }
            case EventKind::TouchDown:
            case EventKind::TouchMove:
            case EventKind::TouchUp: {
                auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.code; });
                if (std::find(touched.begin(), touched.end(), e.code) != touched.end()) {
                    if (e.kind != EventKind::TouchMove || it == touches_.end() || it->phase == TouchPhase::Ended) {
                        carry_.push_back(e);  // a second press or release waits for the next frame
                    } else {
                        // Began at x 100, then moves to 110 and 115 add 10 and 5: the delta is 15
                        // and the phase stays Began.
                        it->deltaPosition += e.position - it->position;  // moves within a frame merge
                        it->position = e.position;
                    }
                    break;
                }
                if (e.kind == EventKind::TouchDown) {
                    // A press of a tracked finger, or of a seventeenth one, is discarded, not
                    // deferred; moves and releases of an untracked finger find no entry and are
                    // ignored too.
                    if (it != touches_.end() || touches_.size() >= kMaxTouches) break;
                    touches_.push_back({e.code, e.position, glm::vec2(0.0f), TouchPhase::Began, 1});
                } else if (it != touches_.end()) {
                    it->deltaPosition = e.position - it->position;
                    it->position = e.position;
                    // A move to the same spot leaves without marking the finger, so a release
                    // later in the queue can still apply this frame.
                    if (e.kind == EventKind::TouchUp) it->phase = TouchPhase::Ended;
                    else if (it->deltaPosition != glm::vec2(0.0f)) it->phase = TouchPhase::Moved;
                    else break;
                } else {
                    break;
                }
                touched.push_back(e.code);
                break;
            }
            case EventKind::MouseDown:
            case EventKind::MouseUp: {
                auto b = static_cast<std::size_t>(e.code);
                if (buttonChanged[b]) {
                    carry_.push_back(e);
                    break;
                }
                mousePosition_ = e.position;
                if (e.down && !mouseHeld_[b]) {
                    mouseHeld_[b] = true;
                    mouseDown_[b] = true;
                    buttonChanged[b] = true;
                } else if (!e.down && mouseHeld_[b]) {
                    mouseHeld_[b] = false;
                    mouseUp_[b] = true;
                    buttonChanged[b] = true;
                }
                break;
            }
            case EventKind::MouseMove:
                // Any changed button holds back later moves. Press at A, move to B, release at C:
                // this frame keeps A, and the next applies B and then C with the release.
                if (std::any_of(buttonChanged.begin(), buttonChanged.end(), [](bool c) { return c; }))
                    carry_.push_back(e);  // keep the press at the place it happened
                else
                    mousePosition_ = e.position;
                break;
        }
    }
    queue_.clear();
}

}  // namespace gr
