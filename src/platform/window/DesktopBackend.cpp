// The desktop backend: an SDL window with an OpenGL 3.3 core context (or
// OpenGL ES 3.0 where that is all there is) and the renderer on it, SDL events
// into the input state, focus loss pausing the game clock. F11 toggles full
// screen, F12 saves a screenshot into the data folder.
#include <SDL.h>
#include <epoxy/gl.h>
#include <sched.h>

#include <cstdlib>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/TiltInput.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/window/SdlGlBackend.h"
#include "platform/window/Screen.h"

namespace gr {

namespace {

// The processors this process may run on (0 when it cannot tell).
int usableCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 0;
    return CPU_COUNT(&set);
}

// Mesa's software rasteriser starts a thread per CPU of the machine, not per CPU
// this process may run on; pinned to two cores, fifteen threads only fight for
// them. Tell it how many there are, unless the user already did.
void fitSoftwareRasteriserToCpus() {
    if (std::getenv("LP_NUM_THREADS")) return;
    const int cpus = usableCpus();
    if (cpus > 0) setenv("LP_NUM_THREADS", std::to_string(cpus).c_str(), 0);
}

// Up to this many processors the window goes without depth in auto: measured with Mesa's software
// rasteriser, a demo run gains 25 to 40 % on two and four, breaks even on eight and loses 13 % on fifteen,
// where the rasteriser's threads wait on the main one and the copy's wait costs more than it saves.
constexpr int kOffscreenUpToCpus = 8;

bool wantsDepth(BackendDef::Depth d) {
    if (const char* offscreen = std::getenv("GUNROAD_OFFSCREEN_3D"); offscreen && *offscreen == '1') return false;
    if (d == BackendDef::Depth::IfManyCores) {
        const int cpus = usableCpus();
        return cpus == 0 || cpus > kOffscreenUpToCpus;
    }
    return d == BackendDef::Depth::Yes;
}

class DesktopInput final : public IInputSystem {
public:
    void poll(Engine& engine) override {
        Input::get().beginFrame();
        tilt_.update(Input::get(), engine.time().unscaledDeltaTime);  // accelerometer or emulated tilt
    }

private:
    TiltInput tilt_{true};
};

class DesktopBackend final : public SdlGlBackend {
public:
    bool open(const BackendDef& def, std::string& error) override {
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
        fitSoftwareRasteriserToCpus();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("cannot open the display: ") + SDL_GetError();
            return false;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        // GUNROAD_OFFSCREEN_3D=1 leaves the depth buffer out whatever the render scale, to check that path.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, wantsDepth(def.depthBuffer) ? 24 : 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (def.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width, def.height, flags);
        if (!window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        // GUNROAD_GLES=1 takes the OpenGL ES path on a desktop, to check what phones run.
        const char* wantEs = std::getenv("GUNROAD_GLES");
        if (!(wantEs && *wantEs == '1')) gl_ = SDL_GL_CreateContext(window_);
        if (!gl_) {
            // Phones and some small boards offer only OpenGL ES; the shaders are written for both.
            const std::string coreError = wantEs ? "skipped (GUNROAD_GLES)" : SDL_GetError();
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
            gl_ = SDL_GL_CreateContext(window_);
            if (!gl_) {
                error = "cannot create an OpenGL 3.3 context (" + coreError + ") nor an OpenGL ES 3.0 one: " + SDL_GetError();
                return false;
            }
        }
        if (SDL_GL_SetSwapInterval(def.vsync ? 1 : 0) != 0 && def.vsync)
            Log::info(std::string("WINDOW: vsync is not available (") + SDL_GetError() + "); frames are not synchronised");
        vsync_ = def.vsync && SDL_GL_GetSwapInterval() != 0;
        updateSize();
        last_ = SDL_GetPerformanceCounter();
        return true;
    }

    double refreshInterval() const override {
        if (!vsync_) return 0.0;
        SDL_DisplayMode mode{};
        // The display the window is on; an unknown rate is taken as the common 60 Hz.
        const int hz = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
        return 1.0 / static_cast<double>(hz);
    }

private:
    IInputSystem& inputSystem() override { return input_; }
    void onWindowEvent(Uint8 event) override {
        if (event == SDL_WINDOWEVENT_FOCUS_LOST || event == SDL_WINDOWEVENT_MINIMIZED) setPaused(true);
        else if (event == SDL_WINDOWEVENT_FOCUS_GAINED || event == SDL_WINDOWEVENT_RESTORED) setPaused(false);
    }
    bool onKey(SDL_Keycode key) override {
        if (key == SDLK_F11) toggleFullscreen();
        else if (key == SDLK_F12) ScreenCapture::save(ScreenCapture::timestampedName());
        return key == SDLK_F11 || key == SDLK_F12;
    }

    DesktopInput input_;
    bool vsync_ = false;  // frames wait for the display
};

}  // namespace

std::unique_ptr<Backend> makeDesktopBackend() { return std::make_unique<DesktopBackend>(); }

}  // namespace gr
