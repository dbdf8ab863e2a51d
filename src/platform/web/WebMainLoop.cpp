/*
 * Keeps one frame callback and one end callback in a static, since run returns at once and the
 * browser calls step later.
 */
#include "platform/web/WebMainLoop.h"

#include <emscripten.h>

namespace gr {

namespace {

struct Loop {
    std::function<bool()> frame;
    std::function<void()> over;
    bool stopped = false;
};

Loop& loop() {
    static Loop l;
    return l;
}

void step(void*) {
    Loop& l = loop();
    if (l.stopped) return;
    if (l.frame()) return;
    // Marked before the cancel, so a step that still arrives returns without calling frame again.
    l.stopped = true;
    emscripten_cancel_main_loop();
    if (l.over) l.over();
}

}  // namespace

void WebMainLoop::run(std::function<bool()> frame, std::function<void()> over) {
    Loop& l = loop();
    l.frame = std::move(frame);
    l.over = std::move(over);
    l.stopped = false;
    // 0 frames per second: the browser's animation frames set the pace.
    emscripten_set_main_loop_arg(&step, nullptr, 0, 0);
}

}  // namespace gr
