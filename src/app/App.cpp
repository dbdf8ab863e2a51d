#include "app/App.h"

#include <iostream>

#include "app/GameSession.h"
#include "app/Options.h"
#include "app/Registration.h"
#include "app/Report.h"
#include "app/SettingsCommand.h"
#include "platform/core/AssetSearch.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeRegistry.h"
#include "platform/settings/SqliteSettings.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/WebMainLoop.h"
#include "platform/web/WebPage.h"
#endif

namespace gr {

namespace {

int runValidate(const AssetLocation& data) {
    Resources resources(data.roots);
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

int runGame(const Options& o, const AssetLocation& data) {
#ifdef __EMSCRIPTEN__
    // The browser calls the frames: the session lives on after this returns, and the page reads its report.
    auto* session = new GameSession(o, data);
    if (int status = session->start(); status != kExitOk) {
        delete session;
        return status;
    }
    WebPage::setReportSource([session] { return reportText(session->engine()); });
    WebMainLoop::run([session] { return session->frame(); }, [session] {
        session->finish();
        WebPage::gameEnded();
    });
    return kExitOk;
#else
    GameSession session(o, data);
    if (int status = session.start(); status != kExitOk) return status;
    while (session.frame()) {
    }
    return session.finish();
#endif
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
    if (o.command == Options::Command::Settings) {
        SqliteSettings store(dataDirOf(o));
        return runSettingsCommand(store, o.commandArgs);
    }
    // Without its data the game has no first scene to load.
    const AssetLocation data = locateAssets(AssetSearch::forThisProcess());
    if (!data.found()) {
        std::cerr << data.failureText();
        return kExitBadScene;
    }
    if (o.command == Options::Command::Validate) return runValidate(data);
    return runGame(o, data);
}

}  // namespace gr
