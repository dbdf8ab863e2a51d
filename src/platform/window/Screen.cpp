#include "platform/window/Screen.h"

#include <SDL.h>

namespace gr {

void Screen::setSleepTimeout(bool neverSleep) {
    neverSleep_ = neverSleep;
    // The choice is kept even when SDL video is not running; only the SDL call is skipped.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (neverSleep)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
}

}  // namespace gr
