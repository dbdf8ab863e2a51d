#pragma once
// What runs the frames: a window with a GPU, sound and device input, or the
// headless stand-in with null video and audio and a fixed frame time.

#include <memory>
#include <string>

namespace gr {

class Engine;

struct BackendDef {
    int width = 1280;
    int height = 720;
    int fps = 60;             // headless: the fixed frame rate
    bool vsync = true;
    bool fullscreen = false;
    // A depth buffer in the window, for a 3D pass drawn straight into it. Without one the renderer
    // draws the 3D into a target of its own and copies or stretches it over, and what goes on top writes
    // colour alone: cheaper for a software rasteriser on few cores (a browser always has one).
    enum class Depth { Yes, No, IfManyCores };
    Depth depthBuffer = Depth::Yes;
    // The window a render scale wants: a fixed full scale draws straight into it, a fixed smaller one never
    // does, and auto (at full scale whenever frames keep within budget) does on machines with many cores.
    static Depth depthForScale(bool automatic, float fixed) {
        return automatic ? Depth::IfManyCores : fixed >= 1.0f ? Depth::Yes : Depth::No;
    }
    std::string title = "Gunroad";
};

class Backend {
public:
    virtual ~Backend() = default;
    // Opens the window / devices; false with a reason.
    virtual bool open(const BackendDef& def, std::string& error) = 0;
    // Attaches the renderer, input and sound systems to the engine.
    virtual void attach(Engine& engine) = 0;
    virtual void detach(Engine& engine) = 0;
    // Takes the platform's events (window, keys, touches) into the input state;
    // false when the player closed the window.
    virtual bool pumpEvents(Engine& engine) = 0;
    // Wall seconds the next frame covers; 0 while the game is paused by a lost
    // focus or a minimised window (nothing speeds up on return).
    virtual double nextFrameTime() = 0;
    // Shows the rendered frame.
    virtual void present() = 0;
    // Writes the last frame as PNG; false when there is no picture (headless).
    virtual bool screenshot(const std::string& file) = 0;
    virtual bool headless() const = 0;
    // The first frame is on the screen (a browser page shows it is ready).
    virtual void firstFrameShown() {}
    // Seconds between the display's refreshes when each frame waits for one (vsync); 0 when frames do not wait.
    virtual double refreshInterval() const { return 0.0; }
};

std::unique_ptr<Backend> makeHeadlessBackend();
// The desktop backend: an SDL window with OpenGL, SDL_mixer sound and device input.
std::unique_ptr<Backend> makeDesktopBackend();
// The browser backend: the page's canvas with WebGL2, Web Audio and the page's input (src/platform/web).
std::unique_ptr<Backend> makeWebBackend();

}  // namespace gr
