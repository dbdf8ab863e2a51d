// The headless backend: no window and no sound device; the frame time is fixed
// at 1/fps, so two runs with the same seed and script are identical.
#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/TiltInput.h"
#include "platform/ui/OverlaySystem.h"
#include "platform/window/Backend.h"
#include "platform/window/Screen.h"

namespace gr {

namespace {

class HeadlessInput final : public IInputSystem {
public:
    void poll(Engine& engine) override {
        Input::get().beginFrame();
        tilt_.update(Input::get(), engine.time().unscaledDeltaTime);  // keys only: no devices headless
    }

private:
    TiltInput tilt_{false};
};

// Nothing is drawn, but the overlay passes still run: their buttons and fades
// are game logic that scene tests step through.
class HeadlessOverlay final : public IRenderSystem {
public:
    void render(Engine& engine) override { OverlaySystem::runPass(engine, nullptr); }
};

class HeadlessBackend final : public Backend {
public:
    bool open(const BackendDef& def, std::string&) override {
        frameTime_ = 1.0 / static_cast<double>(def.fps);
        Screen::setSize(def.width, def.height);
        Input::get().setMousePresent(true);
        return true;
    }
    void attach(Engine& engine) override {
        engine.setInput(&input_);
        engine.setRenderer(&overlay_);
    }
    void detach(Engine& engine) override {
        engine.setInput(nullptr);
        engine.setRenderer(nullptr);
    }
    bool pumpEvents(Engine&) override { return true; }
    double nextFrameTime() override { return frameTime_; }
    void present() override {}
    bool screenshot(const std::string&) override { return false; }
    bool headless() const override { return true; }

private:
    HeadlessInput input_;
    HeadlessOverlay overlay_;
    double frameTime_ = 1.0 / 60.0;
};

}  // namespace

std::unique_ptr<Backend> makeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace gr
