/*
 * Connects the run to the engine at start-up: it registers the component types by name and adds
 * two report sections. The section writers read live state when they are called, from carscript's
 * static fields, the track builder and the truck. Whatever the scene lacks is left out of the
 * report instead of being filled with defaults.
 */
#include "run/RegisterRun.h"

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/ReportSections.h"
#include "platform/core/TypeRegistry.h"
#include "run/AddTruck.h"
#include "run/AdjascentObject.h"
#include "run/ChangeRoadEnv.h"
#include "run/DemoDriver.h"
#include "run/ObjectLookAt.h"
#include "run/RotateObject.h"
#include "run/Smoothfollow.h"
#include "run/WallSmoothfollow.h"
#include "run/ZoomInZoomOut.h"
#include "run/carscript.h"
#include "run/createtrack.h"
#include "run/lightflicker.h"
#include "run/objectPosition.h"
#include "run/objectshake.h"
#include "run/obstaclesMove.h"
#include "run/obstacles_number.h"
#include "run/removeobjects.h"
#include "run/stormeffect.h"
#include "run/test.h"
#include "run/zoominzoomout.h"

namespace gr {

namespace {

// Builds the section in a local object and moves it into the report at the end. The static fields
// are always written, as they need no scene object; the track and truck keys depend on what is
// found.
void writeRun(Engine& engine, nlohmann::json& report) {
    using C = carscript;
    nlohmann::json run = {
        {"carInitialSpeed", C::carInitialSpeed},
        {"carMaxSpeed", C::carMaxSpeed},
        {"carPowerSpeed", C::carPowerSpeed},
        {"isGameOver", C::isGameOver},
        {"blnPause", C::blnPause},
        {"isStartingScenario", C::isStartingScenario},
        {"runDistance", C::runDistance},
        {"collectedPoints", C::collectedPoints},
        {"cntPlayerLife", C::cntPlayerLife},
        {"isTruckCrashed", C::isTruckCrashed},
        {"stromstatus", enumName(C::stromstatus)},
        {"hollowstatus", enumName(C::hollowstatus)},
        {"jumbostatus", enumName(C::jumbostatus)},
        {"cameraMode", Smoothfollow::cam},
    };
    if (createtrack* t = createtrack::of(engine)) {
        // These four keys exist only while a track builder does, so a reader of the report must
        // accept their absence.
        run["difficulty"] = enumName(t->difficulty());
        run["obstacleInterval"] = t->obstacleInterval();
        run["roadPatchesLaid"] = t->patchesLaid();
        // The sign is flipped for the report: a stored distance of -120 is written as 120.
        run["nextPatchAt"] = -t->nextPatchDistance();
    }
    if (GameObject* truck = engine.findIfPresent("playertruck")) {
        glm::vec3 p = truck->transform().position();
        // Three plain numbers in braces become a JSON array, [x, y, z], unlike the key and value
        // pairs above.
        run["truckPosition"] = {p.x, p.y, p.z};
        // The truck object can be present without its carscript; the position is then still
        // reported, without life and blinking.
        if (auto* c = truck->getComponent<carscript>()) {
            run["life"] = c->life();
            run["blinking"] = c->blinking();
        }
    }
    report["run"] = std::move(run);
}

void writePools(Engine& engine, nlohmann::json& report) {
    // Starts as an explicit empty object, since a default json value is null: with no pools the
    // section reads {} and not null.
    nlohmann::json pools = nlohmann::json::object();
    if (createtrack* t = createtrack::of(engine))
        for (const auto& [name, pool] : t->pools())
            if (pool) pools[name] = {{"members", pool->poolLength()}, {"active", pool->activeCount()}};
    report["pools"] = std::move(pools);
}

}  // namespace

// Each type supplies its own name and fields through registerType, so a new run component needs
// its include and one more call here.
void registerRunComponents(TypeRegistry& registry) {
    carscript::registerType(registry);
    createtrack::registerType(registry);
    AddTruck::registerType(registry);
    removeobjects::registerType(registry);
    AdjascentObject::registerType(registry);
    obstaclesMove::registerType(registry);
    lightflicker::registerType(registry);
    stormeffect::registerType(registry);
    obstacles_number::registerType(registry);
    Smoothfollow::registerType(registry);
    WallSmoothfollow::registerType(registry);
    ObjectLookAt::registerType(registry);
    RotateObject::registerType(registry);
    objectshake::registerType(registry);
    objectPosition::registerType(registry);
    ChangeRoadEnv::registerType(registry);
    zoominzoomout::registerType(registry);
    ZoomInZoomOut::registerType(registry);
    test::registerType(registry);
    DemoDriver::registerType(registry);
    // Only the function is handed over here; no engine state is read during registration.
    ReportSections::add("run", writeRun);
    ReportSections::add("pools", writePools);
}

}  // namespace gr
