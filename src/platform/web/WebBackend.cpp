// The browser backend: SDL's window is the page's canvas (id "canvas", sized
// by the page's style, drawn at the device pixel ratio) with a WebGL2 context
// (OpenGL ES 3.0, the renderer's ES path); SDL's events into the input state
// as on the desktop; the device's motion sensor as the accelerometer; a
// hidden page pauses the game clock and its sound, as a lost focus does on
// the desktop (the page's script writes the stored settings back then).
#include <SDL.h>
#include <emscripten.h>

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/TiltInput.h"
#include "platform/web/WebPage.h"
#include "platform/window/SdlGlBackend.h"

namespace gr {

namespace {

// The latest device-motion reading the page handed in (gunroad_motion), taken by the next frame.
struct MotionReading {
    float reading[3] = {0.0f, 0.0f, 0.0f};
    int orientation = 0;
    bool fresh = false;
};

MotionReading& motion() {
    static MotionReading m;
    return m;
}

constexpr float kMinGravity = 1.0f;  // m/s^2: a reading weaker than this (a browser's empty event) is no tilt

class WebInput final : public IInputSystem {
public:
    void poll(Engine& engine) override {
        Input::get().beginFrame();
        if (MotionReading& m = motion(); m.fresh) {
            tilt_.feedSensor(m.reading, m.orientation);
            m.fresh = false;
        }
        tilt_.update(Input::get(), engine.time().unscaledDeltaTime);  // motion sensor or emulated tilt
    }

private:
    TiltInput tilt_{true};  // gamepads through SDL; the motion sensor fed above
};

// Focus is the browser window's, not the page's: a click into the address bar
// is no pause. Only the page's visibility is (SDL_WINDOWEVENT_HIDDEN / SHOWN).
int dropFocusEvents(void*, SDL_Event* e) {
    return !(e->type == SDL_WINDOWEVENT &&
             (e->window.event == SDL_WINDOWEVENT_FOCUS_LOST || e->window.event == SDL_WINDOWEVENT_FOCUS_GAINED));
}

// Tells the sound (AudioSystem's event watch) that the page went to the background or came back.
void pushAppEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

class WebBackend final : public SdlGlBackend {
public:
    ~WebBackend() override { SDL_SetEventFilter(nullptr, nullptr); }

    bool open(const BackendDef& def, std::string& error) override {
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("cannot use the page's canvas: ") + SDL_GetError();
            return false;
        }
        SDL_SetEventFilter(&dropFocusEvents, nullptr);
        // WebGL2 is OpenGL ES 3.0.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // Resizable with the page's style sizing the canvas: SDL follows its size, at the device pixel ratio.
        const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, def.width, def.height, flags);
        if (!window_) {
            error = std::string("cannot use the page's canvas: ") + SDL_GetError();
            return false;
        }
        gl_ = SDL_GL_CreateContext(window_);
        if (!gl_) {
            error = std::string("this browser offers no WebGL2 here: ") + SDL_GetError();
            return false;
        }
        updateSize();
        last_ = SDL_GetPerformanceCounter();
        return true;
    }

    void firstFrameShown() override { WebPage::markReady(); }
    // The browser calls a frame at each of the display's refreshes; it does not say how often
    // those come, so the common 60 Hz is the automatic render scale's budget.
    double refreshInterval() const override { return 1.0 / 60.0; }

private:
    IInputSystem& inputSystem() override { return input_; }
    void onWindowEvent(Uint8 event) override {
        if (event == SDL_WINDOWEVENT_HIDDEN) {
            setPaused(true);
            pushAppEvent(SDL_APP_WILLENTERBACKGROUND);
        } else if (event == SDL_WINDOWEVENT_SHOWN) {
            setPaused(false);
            pushAppEvent(SDL_APP_DIDENTERFOREGROUND);
        }
    }
    // F11: the browser goes full screen at the key's release (it allows that only during a key or tap).
    bool onKey(SDL_Keycode key) override {
        if (key == SDLK_F11) toggleFullscreen();
        return key == SDLK_F11;
    }

    WebInput input_;
};

}  // namespace

std::unique_ptr<Backend> makeWebBackend() { return std::make_unique<WebBackend>(); }

}  // namespace gr

extern "C" {

// The page's device-motion listener: accelerationIncludingGravity (m/s^2, the
// device's natural axes) and screen.orientation.angle at the time.
EMSCRIPTEN_KEEPALIVE void gunroad_motion(double x, double y, double z, int angle) {
    using gr::motion;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return;
    if (std::sqrt(x * x + y * y + z * z) < gr::kMinGravity) return;
    auto& m = motion();
    m.reading[0] = static_cast<float>(x);
    m.reading[1] = static_cast<float>(y);
    m.reading[2] = static_cast<float>(z);
    m.orientation = gr::TiltInput::orientationFromAngle(angle);
    m.fresh = true;
}

}
