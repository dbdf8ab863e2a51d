#pragma once
// SDL's input events (keys, mouse, touches) into the input state, the same
// for every backend with an SDL window: a desktop window and a browser's canvas.
// Positions become screen pixels from the bottom left; a window whose drawable
// has more pixels than its size in window units (a high-DPI display, a
// browser's device pixel ratio) is scaled to the drawable.

union SDL_Event;

namespace gr {

class Input;

// Feeds one event; false when it is not a key, mouse or touch event (nothing done).
// Key repeats are dropped: a held key is one press.
bool feedSdlInputEvent(const SDL_Event& event, Input& input, int windowWidth, int windowHeight);

}  // namespace gr
