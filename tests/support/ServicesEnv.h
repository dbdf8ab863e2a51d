#pragma once
// An engine with in-memory settings and the platform's ad networks and game
// services, stepped at 60 frames a second, with input fed the way the
// backends feed it. Android, online, unless a test says otherwise.

#include <memory>
#include <string>

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformInfo.h"
#include "platform/input/Input.h"
#include "platform/services/PlatformServices.h"
#include "platform/settings/SqliteSettings.h"
#include "platform/window/Screen.h"

namespace gr::test {

struct ServicesEnv {
    static constexpr double kFrame = 1.0 / 60.0;

    explicit ServicesEnv(bool headless = true, const std::filesystem::path& dataDir = ":memory:")
        : engine(makeDef(headless)), settings(dataDir) {
        Log::setQuiet(true);
        Log::clearRecent();
        Input::get().reset();
        Screen::setSize(1280, 720);
        PlatformInfo::setKind(PlatformInfo::Kind::Android);
        PlatformInfo::setOffline(false);
        engine.setSettings(&settings);
        services = std::make_unique<PlatformServices>(engine, PlatformServicesDef{settings.file()});
    }
    ~ServicesEnv() {
        services.reset();
        PlatformInfo::setKind(PlatformInfo::Kind::Desktop);
        PlatformInfo::setOffline(false);
        Input::get().reset();
        Log::setQuiet(false);
    }

    void frame() {
        Input::get().beginFrame();
        engine.runFrame(kFrame);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Steps until that many more unscaled seconds have passed.
    void seconds(double s) {
        const double until = engine.time().unscaledTime + s - 1e-9;
        while (engine.time().unscaledTime < until) frame();
    }
    double now() const { return engine.time().unscaledTime; }

    // A left click at overlay pixels (origin top left): down in one frame, up in the next.
    void clickAt(float x, float yFromTop) {
        glm::vec2 p{x, static_cast<float>(Screen::height()) - yFromTop};
        Input::get().feedMouseButton(0, true, p);
        frame();
        Input::get().feedMouseButton(0, false, p);
        frame();
    }
    void pressKey() {
        Input::get().feedKey(SDLK_SPACE, true);
        frame();
        Input::get().feedKey(SDLK_SPACE, false);
    }

    std::size_t events(const char* source, const char* event) const { return services->events().count(source, event); }

    static EngineDef makeDef(bool headless) {
        EngineDef d;
        d.headless = headless;
        return d;
    }

    Engine engine;
    SqliteSettings settings;
    std::unique_ptr<PlatformServices> services;
};

}  // namespace gr::test
