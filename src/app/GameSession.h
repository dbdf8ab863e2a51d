#pragma once
// One game from its start to its end: the backend (window or headless), the
// stored settings, the engine with its systems, the script of timed inputs,
// and the one frame that whatever drives the game calls: the desktop's loop
// in App.cpp, or the browser, which asks for a frame at every animation frame.
//
//   GameSession session(options, locateAssets(AssetSearch::forThisProcess()));
//   if (int status = session.start(); status != kExitOk) return status;
//   while (session.frame()) {}
//   return session.finish();

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"
#include "app/Script.h"
#include "platform/audio/AudioDeviceOpener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/AssetSearch.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/PlatformServices.h"
#include "platform/settings/JournaledSettings.h"
#include "platform/settings/SqliteSettings.h"
#include "platform/tween/TweenService.h"
#include "platform/tween/UiTweenService.h"
#include "platform/window/Backend.h"

namespace gr {

class GameSession {
public:
    GameSession(Options options, AssetLocation data);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession();

    // Opens the backend, the settings and the engine and loads the first scene.
    // kExitOk, or the exit status that says why the game cannot start (the
    // reason is on stderr).
    int start();
    // One frame: the backend's events, the script's due inputs, the engine's
    // frame, the picture shown. False when the game is over (a quit, the window
    // closed, the --until time reached); no frame runs after that.
    bool frame();
    // Writes the report asked for, flushes the settings and lets the window go.
    int finish();

    Engine& engine() { return *engine_; }
    bool firstFrameShown() const { return firstFrameShown_; }

private:
    Options o_;
    AssetLocation data_;  // where the game's data was found
    std::chrono::steady_clock::time_point started_;
    Script script_;
    // In the order they are made; they go in the reverse order.
    std::unique_ptr<Backend> backend_;
    std::optional<AudioDeviceOpener> soundOpening_;
    std::optional<Resources> resources_;
    std::optional<SqliteSettings> store_;
    std::optional<JournaledSettings> journal_;
    Settings* settings_ = nullptr;
    // The systems outlive the engine: its teardown still talks to them.
    std::optional<PhysicsWorld> physics_;
    std::optional<TweenService> tweens_;
    std::optional<UiTweenService> uiTweens_;
    std::optional<Engine> engine_;
    std::optional<AudioSystem> audio_;
    std::optional<PlatformServices> services_;
    std::optional<ScriptRunner> runner_;
    std::chrono::steady_clock::time_point frameStarted_;  // the last frame's end: the automatic render scale's clock
    std::string shownScene_;                              // the scene the last frame showed
    bool attached_ = false;
    bool over_ = false;
    bool firstFrameShown_ = false;
};

// Where the stored settings live: --data-dir, or the per-user data folder.
std::filesystem::path dataDirOf(const Options& o);
// Milliseconds since the program started: since the page was opened in a browser.
long long millisecondsSinceStart(std::chrono::steady_clock::time_point started);

}  // namespace gr
