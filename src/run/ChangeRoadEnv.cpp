/*
 * Dresses the scene on the first frame from the selected game level: skybox, road pieces and
 * ground material. The trigger callbacks pass the object that touched the bridge to bridgeEntered
 * and bridgeLeft, which can also be called directly. The goRoad handles link the two paths:
 * dressForLevel fills them, and bridgeEntered hides what they hold before pointing them at the
 * next set.
 */
#include "run/ChangeRoadEnv.h"

#include <sstream>

#include "data/RunSelection.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderFields.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "run/RunPhysics.h"
#include "run/RunPlatform.h"

namespace gr {

void ChangeRoadEnv::registerType(TypeRegistry& registry) {
    registry.add<ChangeRoadEnv>("ChangeRoadEnv")
        .field("matSkyLevel1", &ChangeRoadEnv::matSkyLevel1)
        .field("matSkyLevel2", &ChangeRoadEnv::matSkyLevel2)
        .field("matSkyLevel3", &ChangeRoadEnv::matSkyLevel3)
        .field("matSkyLevel4", &ChangeRoadEnv::matSkyLevel4)
        .field("matGroundJungle", &ChangeRoadEnv::matGroundJungle)
        .field("matGroundSnow", &ChangeRoadEnv::matGroundSnow)
        .field("matGroundDry", &ChangeRoadEnv::matGroundDry);
}

void ChangeRoadEnv::findGround() {
    Engine& e = gameObject().engine();
    goGround = e.find("ground");
    goGround1 = e.find("ground1");
    goGround2 = e.find("ground2");
    goGround3 = e.find("ground3");
}

void ChangeRoadEnv::setGround(const MaterialPtr& m) {
    for (ObjectRef* g : {&goGround, &goGround1, &goGround2, &goGround3}) setMaterialOf(g->get(), m);
}

// The ground handles must be filled first, because dressForLevel paints through them.
void ChangeRoadEnv::onFirstFrame() {
    findGround();
    dressForLevel(static_cast<int>(MainMenuUIState::gamelevel));
    disableFirstCollider();
}

void ChangeRoadEnv::dressForLevel(int level) {
    Engine& e = gameObject().engine();
    const MaterialPtr* sky = nullptr;
    const MaterialPtr* ground = nullptr;
    // The road set can differ from the level: level 4 keeps its own sky but takes set 1, so its
    // first piece is "track_jungle/Level1".
    int set = level;
    switch (level) {
        case 1: sky = &matSkyLevel1, ground = &matGroundJungle; break;
        case 2: sky = &matSkyLevel2, ground = &matGroundSnow; break;
        case 3: sky = &matSkyLevel3, ground = &matGroundDry; break;
        case 4: sky = &matSkyLevel4, ground = &matGroundJungle, set = 1; break;  // the robbers ride the jungle road
        default:
            Log::error("RUN: game level " + std::to_string(level) + " has no road dressing");
            // Leaves before any handle or setting is touched, so the present look stays.
            return;
    }
    const std::string n = "Level" + std::to_string(set);
    goRoad = findIncludingInactive(e, "track_jungle/" + n);
    goRoad1 = findIncludingInactive(e, "track_jungle1/" + n);
    goRoad2 = findIncludingInactive(e, "track_jungle2/" + n);
    goRoad3 = findIncludingInactive(e, "track_jungle3/0/" + n + "/road");
    RenderSettings::setSkybox(*sky);
    for (ObjectRef* r : {&goRoad, &goRoad1, &goRoad2})
        if (GameObject* o = r->get()) o->setActive(true);
    // The start piece is shown by its renderer alone; unlike the three patches, its active state
    // is not changed.
    if (GameObject* o = goRoad3.get())
        if (auto* rend = o->getComponent<Renderer>()) rend->setEnabled(true);
    setGround(*ground);
}

// Clears the list first, so a missing ground or material leaves it empty, which bridgeEntered
// takes as nothing to switch. A material named "snowground b" would give the words "snowground"
// and "b".
void ChangeRoadEnv::splitGroundName() {
    strGround.clear();
    MaterialPtr m = materialOf(goGround.get());
    if (!m) return;
    std::istringstream words(m->name());
    for (std::string w; words >> w;) strGround.push_back(w);
}

void ChangeRoadEnv::onTriggerEnter(Collider& other) { bridgeEntered(objectOf(other)); }
void ChangeRoadEnv::onTriggerExit(Collider& other) { bridgeLeft(objectOf(other)); }

void ChangeRoadEnv::bridgeEntered(GameObject& other) {
    if (other.name() != "playertruck" || !gameObject().compareTag("tagBridgeStart")) return;
    splitGroundName();
    if (strGround.empty()) return;
    const std::string& first = strGround[0];
    const MaterialPtr* ground = nullptr;
    int set = 0;
    // The word names the ground now shown, and the branch picks the one after it: "snowground"
    // leads to matGroundDry and set 3, hence "track_jungle/Level3". The whole word must match; any
    // other changes nothing.
    if (first == "grassground") ground = &matGroundSnow, set = 2;
    else if (first == "snowground") ground = &matGroundDry, set = 3;
    else if (first == "dryground") ground = &matGroundJungle, set = 1;
    else return;
    setGround(*ground);
    // The road set in use goes; the next one comes. (Switching the old one back
    // on as well would leave two road sets on top of each other.)
    for (ObjectRef* r : {&goRoad, &goRoad1, &goRoad2})
        if (GameObject* o = r->get()) o->setActive(false);
    Engine& e = gameObject().engine();
    const std::string n = "Level" + std::to_string(set);
    // The handles are overwritten only after their old objects were switched off, as nothing else
    // here remembers which set was showing.
    goRoad = findIncludingInactive(e, "track_jungle/" + n);
    goRoad1 = findIncludingInactive(e, "track_jungle1/" + n);
    goRoad2 = findIncludingInactive(e, "track_jungle2/" + n);
    for (ObjectRef* r : {&goRoad, &goRoad1, &goRoad2})
        if (GameObject* o = r->get()) o->setActive(true);
}

// Splits the name again so that groundWords() reflects the ground after the switch, then turns the
// collider off to end the trigger after one crossing.
void ChangeRoadEnv::bridgeLeft(GameObject& other) {
    if (other.name() != "playertruck" || !gameObject().compareTag("tagBridgeStart")) return;
    splitGroundName();
    disableFirstCollider();
}

void ChangeRoadEnv::disableFirstCollider() { setColliderEnabled(gameObject(), false); }

}  // namespace gr
