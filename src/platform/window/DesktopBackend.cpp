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
#include "platform/window/Backend.h"
#include "platform/window/Screen.h"

namespace gr {

namespace {

// Mesa's software rasteriser starts a thread per CPU of the machine, not per CPU
// this process may run on; pinned to two cores, fifteen threads only fight for
// them. Tell it how many there are, unless the user already did.
void fitSoftwareRasteriserToCpus() {
    if (std::getenv("LP_NUM_THREADS")) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return;
    const int cpus = CPU_COUNT(&set);
    if (cpus > 0) setenv("LP_NUM_THREADS", std::to_string(cpus).c_str(), 0);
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

class DesktopBackend final : public Backend {
public:
    ~DesktopBackend() override {
        renderer_.reset();  // its GL objects go while the context still exists
        if (gl_) SDL_GL_DeleteContext(gl_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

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
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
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

    void attach(Engine& engine) override {
        engine.setInput(&input_);
        std::string error;
        renderer_ = GlRenderer::create(error);
        if (!renderer_) {
            Log::error("RENDER: the renderer cannot start: " + error + "; the window stays black");
            return;
        }
        engine.setRenderer(renderer_.get());
        ScreenCapture::setWriter([this](const std::string& file) { return renderer_ && renderer_->saveScreenshot(file); });
    }
    void detach(Engine& engine) override {
        engine.setInput(nullptr);
        engine.setRenderer(nullptr);
        ScreenCapture::setWriter({});
        renderer_.reset();
    }

    bool pumpEvents(Engine&) override {
        Input& in = Input::get();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: return false;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                        paused_ = true;
                        in.releaseAll();
                    } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
                        paused_ = false;
                        last_ = SDL_GetPerformanceCounter();  // nothing speeds up on return
                    } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        updateSize();
                    }
                    break;
                case SDL_KEYDOWN:
                    if (e.key.repeat) break;
                    if (e.key.keysym.sym == SDLK_F11) {
                        bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                        updateSize();
                        break;
                    }
                    if (e.key.keysym.sym == SDLK_F12) {
                        ScreenCapture::save(ScreenCapture::timestampedName());
                        break;
                    }
                    in.feedKey(e.key.keysym.sym, true);
                    break;
                case SDL_KEYUP: in.feedKey(e.key.keysym.sym, false); break;
                case SDL_MOUSEMOTION: in.feedMouseMove(toScreen(e.motion.x, e.motion.y)); break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP: {
                    if (e.button.which == SDL_TOUCH_MOUSEID) break;
                    int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                    in.feedMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, toScreen(e.button.x, e.button.y));
                    break;
                }
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    glm::vec2 p(e.tfinger.x * static_cast<float>(Screen::width()),
                                (1.0f - e.tfinger.y) * static_cast<float>(Screen::height()));
                    in.feedTouch(static_cast<int>(e.tfinger.fingerId), p, e.type == SDL_FINGERDOWN, e.type == SDL_FINGERUP);
                    break;
                }
                default: break;
            }
        }
        return true;
    }

    double nextFrameTime() override {
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
        last_ = now;
        return paused_ ? 0.0 : dt;
    }

    void present() override { SDL_GL_SwapWindow(window_); }
    bool screenshot(const std::string& file) override { return renderer_ && renderer_->saveScreenshot(file); }
    bool headless() const override { return false; }
    double refreshInterval() const override {
        if (!vsync_) return 0.0;
        SDL_DisplayMode mode{};
        // The display the window is on; an unknown rate is taken as the common 60 Hz.
        const int hz = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
        return 1.0 / static_cast<double>(hz);
    }

private:
    void updateSize() {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        Screen::setSize(w, h);
        SDL_GetWindowSize(window_, &windowW_, &windowH_);
    }
    glm::vec2 toScreen(int x, int y) const {
        float sx = windowW_ > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(windowW_) : 1.0f;
        float sy = windowH_ > 0 ? static_cast<float>(Screen::height()) / static_cast<float>(windowH_) : 1.0f;
        return {static_cast<float>(x) * sx, static_cast<float>(Screen::height()) - static_cast<float>(y) * sy};
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    DesktopInput input_;
    Uint64 last_ = 0;
    bool paused_ = false;
    bool vsync_ = false;
    int windowW_ = 0, windowH_ = 0;
};

}  // namespace

std::unique_ptr<Backend> makeDesktopBackend() { return std::make_unique<DesktopBackend>(); }

}  // namespace gr
