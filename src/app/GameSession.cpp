#include "app/GameSession.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/App.h"
#include "app/Registration.h"
#include "app/Report.h"
#include "data/RunSelection.h"
#include "frontend/TruckSelection.h"
#include "run/carscript.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformInfo.h"
#include "platform/core/ReportSections.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderScale.h"
#include "platform/render/ScreenCapture.h"
#include "platform/video/FullScreenMovie.h"
#ifndef __EMSCRIPTEN__
#include "platform/video/MoviePlugin.h"
#endif

namespace gr {

namespace {

constexpr const char* kStartScene = "Start";   // plays the intro movie, then the splash
constexpr const char* kMenuScene = "MainMenu";  // where --skip-intro starts
constexpr const char* kRunScene = "Gameplay";  // where a player lands while the front end is not installed
constexpr double kUnsyncedFrameBudget = 1.0 / 120.0;  // frames that do not wait for the display aim at 120 a second

// Scene names are looked up without regard to case ("GamePlay" is "Gameplay").
bool sameSceneName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Frames whose time says nothing of what the 3D costs leave the automatic render scale alone:
// a paused game, the run's intro drive (the scene's first seconds, which also load what it
// draws) and a movie over the whole screen.
bool renderScaleHeld(Engine& engine) {
    if (engine.time().timeScale <= 0.0f) return true;
    if (FullScreenMovie::live() > 0) return true;
    return sameSceneName(engine.sceneName(), kRunScene) && carscript::isStartingScenario && !carscript::isGameOver;
}

// The movie decoder the run loaded, for the report: none in a browser, which plays
// movies in its own video element.
std::string moviePluginFile() {
#ifdef __EMSCRIPTEN__
    return {};
#else
    return MoviePlugin::loadedFile().string();
#endif
}

#ifndef __EMSCRIPTEN__
bool haveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}
#endif

}  // namespace

std::filesystem::path dataDirOf(const Options& o) {
    return o.dataDir ? std::filesystem::path(*o.dataDir) : SqliteSettings::defaultDataDir();
}

long long millisecondsSinceStart(std::chrono::steady_clock::time_point started) {
#ifdef __EMSCRIPTEN__
    // In a browser the start is the opening of the page: the wait for the download counts.
    (void)started;
    return static_cast<long long>(emscripten_get_now());
#else
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
#endif
}

GameSession::GameSession(Options options, AssetLocation data)
    : o_(std::move(options)), data_(std::move(data)), started_(std::chrono::steady_clock::now()) {}

GameSession::~GameSession() {
    if (attached_) backend_->detach(*engine_);
}

int GameSession::start() {
    if (o_.script) {
        std::ifstream in(*o_.script, std::ios::binary);
        if (!in) {
            std::cerr << "gunroad: cannot read the script '" << *o_.script << "'\n";
            return kExitBadScript;
        }
        std::ostringstream ss;
        ss << in.rdbuf();
        std::string error;
        if (!parseScript(ss.str(), *o_.script, script_, error)) {
            std::cerr << "gunroad: script error: " << error << '\n';
            return kExitBadScript;
        }
    }

    if (o_.headless) {
        backend_ = makeHeadlessBackend();
    } else {
#ifdef __EMSCRIPTEN__
        backend_ = makeWebBackend();
#else
        if (!haveDisplay()) {
            std::cerr << "gunroad: no display found; run with --headless, or under a virtual display: "
                         "xvfb-run -a gunroad\n";
            return kExitNoDisplay;
        }
        backend_ = makeDesktopBackend();
#endif
    }
    // The player's settings come first: the window is made for the render scale they chose.
    store_.emplace(dataDirOf(o_));
    if (o_.settingsJournal) journal_.emplace(*store_, *o_.settingsJournal);
    settings_ = journal_ ? static_cast<Settings*>(&*journal_) : &*store_;
    // The 3D scene's resolution: the player's stored choice, unless the command line sets one for this run.
    RenderScaleChoice scaleChoice = RenderScale::readStored(*settings_);
    if (o_.renderScale) RenderScale::parse(*o_.renderScale, scaleChoice);

    // The sound device opens while the window does (each can take a tenth of a second).
    if (!backend_->headless()) soundOpening_.emplace(AudioDef{});
    BackendDef bdef;
    bdef.width = o_.width;
    bdef.height = o_.height;
    bdef.fps = o_.fps;
    bdef.vsync = !o_.noVsync;
    bdef.fullscreen = o_.fullscreen;
    bdef.depthBuffer = BackendDef::depthForScale(scaleChoice.automatic, scaleChoice.fixed);
    std::string error;
    if (!backend_->open(bdef, error)) {
        std::cerr << "gunroad: " << error << '\n';
        return kExitNoDisplay;
    }

    resources_.emplace(data_.roots);
    Log::info(std::string("RESOURCES: data folder [") + data_.roots.front().string() + "] (" + AssetLocation::name(data_.from) + ")");
    // Which data and movie plugin this run used: an installed game proves with it that it uses its own.
    ReportSections::add("install", [data = data_](Engine&, nlohmann::json& r) {
        nlohmann::json roots = nlohmann::json::array();
        for (const auto& root : data.roots) roots.push_back(root.string());
        r["install"] = {{"dataFrom", AssetLocation::name(data.from)}, {"dataRoots", roots},
                        {"moviePlugin", moviePluginFile()}};
    });
    ScreenCapture::setDataDir(dataDirOf(o_));  // screenshots the game saves (splash.png, the F12 key) go with its other files
    RenderScale::reset();
    RenderScale::setChoice(scaleChoice);
    const double refresh = backend_->refreshInterval();
    RenderScale::setBudget(refresh > 0.0 ? refresh : kUnsyncedFrameBudget, refresh > 0.0);
    registerAllComponents(TypeRegistry::global());
    EngineDef def;
    def.resources = &*resources_;
    def.seed = o_.seed;
    def.headless = backend_->headless();
    Input::get().reset();
    physics_.emplace();
    tweens_.emplace();
    uiTweens_.emplace();
    engine_.emplace(def);
    Engine& engine = *engine_;
    engine.setSettings(settings_);
    engine.setPhysics(&*physics_);
    engine.addService(&*tweens_);
    engine.addService(&*uiTweens_);
    // Sound lives with the engine: headless has no device, a window opens one (or runs silent).
    audio_.emplace(engine, AudioDef{.openDevice = !backend_->headless(), .opening = soundOpening_ ? &*soundOpening_ : nullptr});
    backend_->attach(engine);
    attached_ = true;

    PlatformInfo::setKind(o_.platform == "android" ? PlatformInfo::Kind::Android : PlatformInfo::Kind::Desktop);
    PlatformInfo::setOffline(o_.offline);
    if (o_.devKeys) PlatformInfo::setDevKeys(true);
    PlatformInfo::setBot(o_.bot);
    PlatformInfo::setSkipIntro(o_.skipIntro);
    if (o_.level) MainMenuUIState::gamelevel = static_cast<MainMenuUIState::GameLevel>(*o_.level);
    if (o_.truck) TruckSelectionState::selectedTruck = static_cast<TruckSelectionState::Truck>(*o_.truck);
    // The ad networks and game services; the local leaderboard shares the settings file.
    services_.emplace(engine, PlatformServicesDef{.leaderboardFile = store_->file()});

    std::string first = o_.scene ? *o_.scene : o_.skipIntro ? kMenuScene : kStartScene;
    // Without the front-end scenes the game starts straight into a run.
    if (!o_.scene && !resources_->find(std::string("scenes/") + first, {".json"})) first = kRunScene;
    // A run started from the command line has had no main menu to choose its
    // level: it plays the first level unless --level says otherwise.
    if (!o_.level && sameSceneName(first, kRunScene)) MainMenuUIState::gamelevel = MainMenuUIState::GameLevel::Level1_Mafia;
    // Nor a truck selection: without --truck it drives the first of its level's gang when the selected
    // truck is not of it (only the level's own trucks are in its scenes; a fresh start has the first of level 1).
    if (!o_.truck && sameSceneName(first, kRunScene)) {
        const int level = static_cast<int>(MainMenuUIState::gamelevel);
        const int firstTruck = TruckSelection::firstTruckOf(level);
        if (firstTruck >= 0 && !TruckSelection::ofGang(static_cast<int>(TruckSelectionState::selectedTruck), level))
            TruckSelectionState::selectedTruck = static_cast<TruckSelectionState::Truck>(firstTruck);
    }
    if (!engine.loadSceneNow(first)) {
        std::cerr << "gunroad: unknown or unusable scene '" << first << "'\n";
        backend_->detach(engine);
        attached_ = false;
        return kExitBadScene;
    }

    frameStarted_ = std::chrono::steady_clock::now();
    runner_.emplace(std::move(script_), ScriptRunner::Hooks{[this](const std::string& file) { writeReport(*engine_, file); },
                                                           [this](const std::string& file) { return backend_->screenshot(file); }});
    return kExitOk;
}

bool GameSession::frame() {
    Engine& engine = *engine_;
    if (over_ || engine.quitRequested()) return false;
    if (!backend_->pumpEvents(engine)) return false;
    runner_->update(engine, engine.time().unscaledTime);
    if (engine.quitRequested()) return false;
    engine.runFrame(backend_->nextFrameTime());
    backend_->present();
    if (engine.sceneName() != shownScene_) {
        // A new scene: what the last one alone drew goes (its pictures, meshes), and auto starts
        // it at the scale it ran at before.
        shownScene_ = engine.sceneName();
        RenderAssets::releaseUnused();
        RenderScale::sceneChanged(shownScene_);
    }
    if (!backend_->headless()) {
        // What the whole frame took, shown: the automatic render scale keeps it within the budget.
        const auto now = std::chrono::steady_clock::now();
        RenderScale::frameDone(std::chrono::duration<double>(now - frameStarted_).count(), renderScaleHeld(engine));
        frameStarted_ = now;
    }
    if (engine.time().frameCount == 1) {
        // The first picture the player sees, whose buttons already take presses.
        Log::info("APP: first frame shown, " + std::to_string(millisecondsSinceStart(started_)) + " ms after start");
        Log::flush();
        firstFrameShown_ = true;
        backend_->firstFrameShown();
    }
    if (o_.until && engine.time().unscaledTime + 1e-9 >= *o_.until) return false;
    return true;
}

int GameSession::finish() {
    over_ = true;
    if (o_.report) writeReport(*engine_, *o_.report);
    settings_->flush();
    backend_->detach(*engine_);
    attached_ = false;
    return runner_->failed() ? kExitScriptFailed : kExitOk;
}

}  // namespace gr
