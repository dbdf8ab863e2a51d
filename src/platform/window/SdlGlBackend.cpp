/*
 * Runs the part of a window's life that follows opening: attach creates the renderer on the
 * current context and plugs it into the engine, pumpEvents sorts SDL events, and present shows the
 * frame. The derived backend must have set the window and context before attach. detach undoes the
 * attachment, and the destructor releases what is left.
 */
#include "platform/window/SdlGlBackend.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/window/Screen.h"
#include "platform/window/SdlEventInput.h"

namespace gr {

SdlGlBackend::SdlGlBackend() = default;

SdlGlBackend::~SdlGlBackend() {
    renderer_.reset();  // its GL objects go while the context still exists
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlGlBackend::attach(Engine& engine) {
    engine.setInput(&inputSystem());
    std::string error;
    renderer_ = GlRenderer::create(error);
    // Input stays attached and the renderer pointer stays null, which present and screenshot both
    // check for.
    if (!renderer_) {
        Log::error("RENDER: the renderer cannot start: " + error + "; the window stays black");
        return;
    }
    engine.setRenderer(renderer_.get());
    renderer_->setSwap([this] { SDL_GL_SwapWindow(window_); });
    // The writer captures this object, so detach has to clear it.
    ScreenCapture::setWriter([this](const std::string& file) { return renderer_ && renderer_->saveScreenshot(file); });
}

void SdlGlBackend::detach(Engine& engine) {
    engine.setInput(nullptr);
    // The engine lets go of its plain pointer before the renderer behind it is destroyed.
    engine.setRenderer(nullptr);
    ScreenCapture::setWriter({});
    renderer_.reset();
}

bool SdlGlBackend::pumpEvents(Engine&) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) return false;
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateSize();
            else onWindowEvent(e.window.event);
            continue;
        }
        // A key the backend takes never reaches the game as a press, though its release is still
        // fed below.
        if (e.type == SDL_KEYDOWN && !e.key.repeat && onKey(e.key.keysym.sym)) continue;
        feedSdlInputEvent(e, Input::get(), windowW_, windowH_);
    }
    return true;
}

void SdlGlBackend::toggleFullscreen() {
    // Tests for a shared bit too, so either kind of SDL full screen counts as full.
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    updateSize();
}

double SdlGlBackend::nextFrameTime() {
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    // Moved on even while paused, so each call measures only the time since the previous one.
    last_ = now;
    return paused_ ? 0.0 : dt;
}

void SdlGlBackend::present() {
    if (renderer_) renderer_->present();  // which may show it once the next frame's 3D is on its way
    else SDL_GL_SwapWindow(window_);
}

bool SdlGlBackend::screenshot(const std::string& file) { return renderer_ && renderer_->saveScreenshot(file); }

void SdlGlBackend::setPaused(bool paused) {
    // Releases that happen while another window has the focus may never arrive, which would leave
    // keys held.
    if (paused) Input::get().releaseAll();
    else last_ = SDL_GetPerformanceCounter();  // nothing speeds up on return
    paused_ = paused;
}

void SdlGlBackend::updateSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    Screen::setSize(w, h);
    SDL_GetWindowSize(window_, &windowW_, &windowH_);
}

}  // namespace gr
