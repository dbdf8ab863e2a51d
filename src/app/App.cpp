#include "app/App.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/Options.h"
#include "app/Registration.h"
#include "app/Report.h"
#include "app/Script.h"
#include "app/SettingsCommand.h"
#include "data/RunSelection.h"
#include "run/carscript.h"
#include "platform/audio/AudioDeviceOpener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformInfo.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderScale.h"
#include "platform/render/ScreenCapture.h"
#include "platform/services/PlatformServices.h"
#include "platform/settings/JournaledSettings.h"
#include "platform/settings/SqliteSettings.h"
#include "platform/tween/TweenService.h"
#include "platform/tween/UiTweenService.h"
#include "platform/video/FullScreenMovie.h"
#include "platform/window/Backend.h"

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

std::filesystem::path dataDirOf(const Options& o) {
    return o.dataDir ? std::filesystem::path(*o.dataDir) : SqliteSettings::defaultDataDir();
}

int runValidate() {
    Resources resources(Resources::defaultRoots());
    registerAllComponents(TypeRegistry::global());
    EngineDef def;
    def.resources = &resources;
    Engine engine(def);
    std::vector<LoadProblem> problems = engine.loader().validateAll();
    for (const LoadProblem& p : problems) std::cerr << "validate: " << p.text() << '\n';
    std::size_t scenes = resources.list("scenes", ".json").size();
    std::size_t templates = resources.list("prefabs", ".json").size();
    std::cout << "validate: " << scenes << " scenes, " << templates << " templates, " << problems.size() << " problems\n";
    return problems.empty() ? kExitOk : kExitProblems;
}

// Frames whose time says nothing of what the 3D costs leave the automatic render scale alone:
// a paused game, the run's intro drive (the scene's first seconds, which also load what it
// draws) and a movie over the whole screen.
bool renderScaleHeld(Engine& engine) {
    if (engine.time().timeScale <= 0.0f) return true;
    if (FullScreenMovie::live() > 0) return true;
    return sameSceneName(engine.sceneName(), kRunScene) && carscript::isStartingScenario && !carscript::isGameOver;
}

bool haveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

int runGame(const Options& o) {
    const auto started = std::chrono::steady_clock::now();
    Script script;
    if (o.script) {
        std::ifstream in(*o.script, std::ios::binary);
        if (!in) {
            std::cerr << "gunroad: cannot read the script '" << *o.script << "'\n";
            return kExitBadScript;
        }
        std::ostringstream ss;
        ss << in.rdbuf();
        std::string error;
        if (!parseScript(ss.str(), *o.script, script, error)) {
            std::cerr << "gunroad: script error: " << error << '\n';
            return kExitBadScript;
        }
    }

    std::unique_ptr<Backend> backend;
    if (o.headless) {
        backend = makeHeadlessBackend();
    } else {
        if (!haveDisplay()) {
            std::cerr << "gunroad: no display found; run with --headless, or under a virtual display: "
                         "xvfb-run -a gunroad\n";
            return kExitNoDisplay;
        }
        backend = makeDesktopBackend();
    }
    // The sound device opens while the window does (each can take a tenth of a second).
    std::optional<AudioDeviceOpener> soundOpening;
    if (!backend->headless()) soundOpening.emplace(AudioDef{});
    BackendDef bdef;
    bdef.width = o.width;
    bdef.height = o.height;
    bdef.fps = o.fps;
    bdef.vsync = !o.noVsync;
    bdef.fullscreen = o.fullscreen;
    std::string error;
    if (!backend->open(bdef, error)) {
        std::cerr << "gunroad: " << error << '\n';
        return kExitNoDisplay;
    }

    Resources resources(Resources::defaultRoots());
    SqliteSettings store(dataDirOf(o));
    std::optional<JournaledSettings> journal;
    if (o.settingsJournal) journal.emplace(store, *o.settingsJournal);
    Settings& settings = journal ? static_cast<Settings&>(*journal) : store;
    ScreenCapture::setDataDir(dataDirOf(o));  // screenshots the game saves (splash.png, the F12 key) go with its other files
    // The 3D scene's resolution: the player's stored choice, unless the command line sets one for this run.
    RenderScaleChoice scaleChoice = RenderScale::readStored(settings);
    if (o.renderScale) RenderScale::parse(*o.renderScale, scaleChoice);
    RenderScale::reset();
    RenderScale::setChoice(scaleChoice);
    const double refresh = backend->refreshInterval();
    RenderScale::setBudget(refresh > 0.0 ? refresh : kUnsyncedFrameBudget, refresh > 0.0);
    registerAllComponents(TypeRegistry::global());
    EngineDef def;
    def.resources = &resources;
    def.seed = o.seed;
    def.headless = backend->headless();
    Input::get().reset();
    // The systems outlive the engine: its teardown still talks to them.
    PhysicsWorld physics;
    TweenService tweens;
    UiTweenService uiTweens;
    Engine engine(def);
    engine.setSettings(&settings);
    engine.setPhysics(&physics);
    engine.addService(&tweens);
    engine.addService(&uiTweens);
    // Sound lives with the engine: headless has no device, a window opens one (or runs silent).
    AudioSystem audio(engine, {.openDevice = !backend->headless(), .opening = soundOpening ? &*soundOpening : nullptr});
    backend->attach(engine);

    PlatformInfo::setKind(o.platform == "android" ? PlatformInfo::Kind::Android : PlatformInfo::Kind::Desktop);
    PlatformInfo::setOffline(o.offline);
    if (o.devKeys) PlatformInfo::setDevKeys(true);
    PlatformInfo::setBot(o.bot);
    PlatformInfo::setSkipIntro(o.skipIntro);
    if (o.level) MainMenuUIState::gamelevel = static_cast<MainMenuUIState::GameLevel>(*o.level);
    if (o.truck) TruckSelectionState::selectedTruck = static_cast<TruckSelectionState::Truck>(*o.truck);
    // The ad networks and game services; the local leaderboard shares the settings file.
    PlatformServices services(engine, {.leaderboardFile = store.file()});

    std::string first = o.scene ? *o.scene : o.skipIntro ? kMenuScene : kStartScene;
    // Without the front-end scenes the game starts straight into a run.
    if (!o.scene && !resources.find(std::string("scenes/") + first, {".json"})) first = kRunScene;
    // A run started from the command line has had no main menu to choose its
    // level: it plays the first level unless --level says otherwise.
    if (!o.level && sameSceneName(first, kRunScene)) MainMenuUIState::gamelevel = MainMenuUIState::GameLevel::Level1_Mafia;
    if (!engine.loadSceneNow(first)) {
        std::cerr << "gunroad: unknown or unusable scene '" << first << "'\n";
        backend->detach(engine);
        return kExitBadScene;
    }

    ScriptRunner runner(std::move(script),
                        {[&](const std::string& file) { writeReport(engine, file); },
                         [&](const std::string& file) { return backend->screenshot(file); }});
    auto frameStarted = std::chrono::steady_clock::now();
    std::string shownScene;
    while (!engine.quitRequested()) {
        if (!backend->pumpEvents(engine)) break;
        runner.update(engine, engine.time().unscaledTime);
        if (engine.quitRequested()) break;
        engine.runFrame(backend->nextFrameTime());
        backend->present();
        if (engine.sceneName() != shownScene) {
            // A new scene: what the last one alone drew goes (its pictures, meshes), and auto starts
            // it at the scale it ran at before.
            shownScene = engine.sceneName();
            RenderAssets::releaseUnused();
            RenderScale::sceneChanged(shownScene);
        }
        if (!backend->headless()) {
            // What the whole frame took, shown: the automatic render scale keeps it within the budget.
            const auto now = std::chrono::steady_clock::now();
            RenderScale::frameDone(std::chrono::duration<double>(now - frameStarted).count(), renderScaleHeld(engine));
            frameStarted = now;
        }
        if (engine.time().frameCount == 1) {
            // The first picture the player sees, whose buttons already take presses.
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
            Log::info("APP: first frame shown, " + std::to_string(ms.count()) + " ms after start");
            Log::flush();
        }
        if (o.until && engine.time().unscaledTime + 1e-9 >= *o.until) break;
    }
    if (o.report) writeReport(engine, *o.report);
    settings.flush();
    backend->detach(engine);
    return kExitOk;
}

}  // namespace

int runApp(int argc, char** argv) {
    Options o;
    std::string error;
    if (!parseOptions(argc, argv, o, error)) {
        std::cerr << "gunroad: " << error << '\n';
        return kExitBadArgument;
    }
    switch (o.command) {
        case Options::Command::Help: std::cout << usageText(); return kExitOk;
        case Options::Command::Version: std::cout << "gunroad " << GUNROAD_VERSION << '\n'; return kExitOk;
        default: break;
    }
    if (o.logFile && !Log::openFile(*o.logFile)) return kExitBadArgument;
    switch (o.command) {
        case Options::Command::Validate: return runValidate();
        case Options::Command::Settings: {
            SqliteSettings store(dataDirOf(o));
            return runSettingsCommand(store, o.commandArgs);
        }
        default: return runGame(o);
    }
}

}  // namespace gr
