#pragma once
// What the backends with an SDL window and a GL context share (the desktop's
// window, a browser's canvas): the renderer on the context, screenshots, the
// frame clock that stands still while the game is paused by a lost focus or a
// hidden page, and the size in pixels and in window units. Each backend opens
// its own window and context and takes its own events.

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/window/Backend.h"

namespace gr {

class GlRenderer;
class IInputSystem;

class SdlGlBackend : public Backend {
public:
    SdlGlBackend();
    ~SdlGlBackend() override;

    void attach(Engine& engine) override;
    void detach(Engine& engine) override;
    // SDL's events: the window's to onWindowEvent, the backend's own keys to
    // onKey, keys, mouse and touches into the input state; false on quit.
    bool pumpEvents(Engine& engine) override;
    double nextFrameTime() override;
    void present() override;
    bool screenshot(const std::string& file) override;
    bool headless() const override { return false; }

protected:
    // The backend's input system, attached with the renderer.
    virtual IInputSystem& inputSystem() = 0;
    // A window event other than a size change (focus, visibility: the backend's pause).
    virtual void onWindowEvent(Uint8 event) = 0;
    // A key pressed (not a repeat); true when it is the backend's own (F11), not the game's.
    virtual bool onKey(SDL_Keycode key) = 0;
    // Full screen on or off (F11).
    void toggleFullscreen();
    // Paused: frames cover no time and held keys and touches are let go; on
    // return the clock restarts, so nothing speeds up.
    void setPaused(bool paused);
    // The drawable's pixels become the screen size; the window's units map positions to them.
    void updateSize();

    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    Uint64 last_ = 0;  // performance counter at the last frame
    bool paused_ = false;
    int windowW_ = 0, windowH_ = 0;
};

}  // namespace gr
