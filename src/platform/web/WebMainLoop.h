#pragma once
// The browser's frame loop: the page asks for one frame at each animation
// frame (in step with the display, paused by the browser while the page is
// hidden). The frame function is the one the desktop's loop calls; when it
// says the game is over, the loop stops and `over` runs once.

#include <functional>

namespace gr {

class WebMainLoop {
public:
    static void run(std::function<bool()> frame, std::function<void()> over);
};

}  // namespace gr
