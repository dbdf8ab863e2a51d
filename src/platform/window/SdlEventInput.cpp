/*
 * Translates one SDL event into calls on the input state, turning mouse and finger positions into
 * screen pixels counted from the bottom left.
 */
#include "platform/window/SdlEventInput.h"

#include <SDL.h>

#include "platform/input/Input.h"
#include "platform/window/Screen.h"

namespace gr {

namespace {

// SDL counts y down from the top, so it is flipped after scaling. With a 1280x720 window on a
// 2560x1440 drawable, (100, 50) becomes (200, 1340). A window size of zero scales by 1 instead of
// dividing by zero.
glm::vec2 toScreen(int x, int y, int windowW, int windowH) {
    float sx = windowW > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(windowW) : 1.0f;
    float sy = windowH > 0 ? static_cast<float>(Screen::height()) / static_cast<float>(windowH) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(Screen::height()) - static_cast<float>(y) * sy};
}

}  // namespace

bool feedSdlInputEvent(const SDL_Event& e, Input& in, int windowW, int windowH) {
    switch (e.type) {
        case SDL_KEYDOWN:
            // A repeat is still reported as handled, it just feeds nothing.
            if (!e.key.repeat) in.feedKey(e.key.keysym.sym, true);
            return true;
        case SDL_KEYUP: in.feedKey(e.key.keysym.sym, false); return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) in.feedMouseMove(toScreen(e.motion.x, e.motion.y, windowW, windowH));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // the touch itself comes as a finger
            // Left is 0, right is 1, and the middle or any other button becomes 2.
            int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            in.feedMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, toScreen(e.button.x, e.button.y, windowW, windowH));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Fingers come in fractions of the window: the same on every display density.
            glm::vec2 p(e.tfinger.x * static_cast<float>(Screen::width()), (1.0f - e.tfinger.y) * static_cast<float>(Screen::height()));
            // A motion event passes false for both flags, which marks a finger that is already
            // down and has moved.
            in.feedTouch(static_cast<int>(e.tfinger.fingerId), p, e.type == SDL_FINGERDOWN, e.type == SDL_FINGERUP);
            return true;
        }
        default: return false;
    }
}

}  // namespace gr
