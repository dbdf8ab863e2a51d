/*
 * Turns touches on the fire buttons into messages to the truck's guns. onFirstFrame subscribes to
 * the listed buttons and hides them, then reads the selected truck's weapons and shows the
 * matching ones. From then on a touch-down passes through processButtonsDown, which lights the
 * button, checks the power-up and pause state in carscript and picks a side; fireOn delivers the
 * request to a child of the truck. The subscriptions kept in listening_ last until onDestroy
 * releases them.
 */
#include "combat/Shoot.h"

#include "combat/CombatStats.h"
#include "data/CommonFunctions.h"
#include "data/RunSelection.h"
#include "input/ObserverCollider.h"
#include "input/ObserverTouch.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderFields.h"
#include "platform/render/Renderer.h"
#include "run/carscript.h"

namespace gr {

namespace {

// An unset material leaves the present look as it is, so the scene may omit any of them.
void setLook(GameObject* obj, const MaterialPtr& m) {
    if (!obj || !m) return;
    if (auto* r = obj->getComponent<Renderer>()) r->setMaterial(m);
}

GameObject* firstChild(GameObject* obj) {
    if (!obj || obj->transform().children().empty()) return nullptr;
    return &obj->transform().children().front()->gameObject();
}

}  // namespace

void Shoot::registerType(TypeRegistry& registry) {
    registry.add<Shoot>("Shoot")
        .field("allColliders", &Shoot::allColliders)
        .field("matGlowOn", &Shoot::matGlowOn)
        .field("matGlowOff", &Shoot::matGlowOff)
        .field("trBulletRight", &Shoot::trBulletRight)
        .field("trBulletLeft", &Shoot::trBulletLeft)
        .field("trGrnadeLeft", &Shoot::trGrnadeLeft)
        .field("trRocketLeft", &Shoot::trRocketLeft)
        .field("trMissileLeft", &Shoot::trMissileLeft)
        .field("matMGBullet", &Shoot::matMGBullet)
        .field("matSGBullet", &Shoot::matSGBullet)
        .field("matTGBullet", &Shoot::matTGBullet)
        .method("Start_Machinegun_Left", &Shoot::Start_Machinegun_Left)
        .method("Start_Machinegun_Right", &Shoot::Start_Machinegun_Right);
}

// The fire buttons come with each run scene: the run's combat count starts here.
void Shoot::onCreate() { CombatStats::resetRun(); }

// Subscribing and hiding come before the catalogue is read, so a truck without weapon data returns
// early with its listed buttons hidden and NoOfWeapons still 1.
void Shoot::onFirstFrame() {
    Engine& e = gameObject().engine();
    trPlayerTruck = e.find("playertruck");
    listening_.reserve(allColliders.size());
    for (ComponentRef<ObserverCollider>& ref : allColliders) {
        ObserverCollider* b = ref.get();
        if (!b) continue;
        Listen l;
        l.button = b;
        // Both lambdas hold this, so their tokens are kept for onDestroy to cancel.
        l.down = b->TouchDown.subscribe([this](ObserverTouch& t) { processButtonsDown(t); });
        l.up = b->TouchUp.subscribe([this](ObserverTouch& t) { processButtonsUp(t); });
        listening_.push_back(l);
        b->gameObject().setActive(false);  // all buttons start hidden
    }
    const int truck = static_cast<int>(TruckSelectionState::selectedTruck);
    std::string w1, w2;
    try {
        w1 = CommonFunctions::getGameDictionaryData(CommonFunctions::truckKey(truck, "weapon1"));
        w2 = CommonFunctions::getGameDictionaryData(CommonFunctions::truckKey(truck, "weapon2"));
    } catch (const std::exception& ex) {
        Log::error("COMBAT: truck " + std::to_string(truck) + " has no weapons in the catalogue (" + ex.what() +
                   "); no fire button is shown");
        return;
    }
    strWeapon1 = CommonFunctions::weaponKind(w1);
    mountFirst(strWeapon1);
    // The catalogue marks an empty second slot with the text null, which is not a kind to convert.
    if (w2 == "null") {
        strWeapon2 = "null";
        return;
    }
    NoOfWeapons = 2;
    strWeapon2 = CommonFunctions::weaponKind(w2);
    mountSecond(strWeapon2);
}

// Bullet guns take the right button and launchers the left one. MG is painted on the button's
// first child, SG and TG on the button itself; an unknown kind shows nothing and leaves trWeapon1
// empty.
void Shoot::mountFirst(const std::string& kind) {
    GameObject* shown = nullptr;
    if (kind == "MG") {
        shown = trBulletRight.get();
        setLook(firstChild(shown), matMGBullet);
    } else if (kind == "SG" || kind == "TG") {
        shown = trBulletRight.get();
        setLook(shown, kind == "SG" ? matSGBullet : matTGBullet);
    } else {
        shown = launcherButton(kind);
    }
    if (shown) shown->setActive(true);
    trWeapon1 = shown;
}

// The left button of a launcher kind; none for any other kind.
GameObject* Shoot::launcherButton(const std::string& kind) const {
    if (kind == "GL") return trGrnadeLeft.get();
    if (kind == "RL") return trRocketLeft.get();
    if (kind == "ML") return trMissileLeft.get();
    return nullptr;
}

// Here a bullet gun gets the left button, so with MG first and SG second both sides are in use.
void Shoot::mountSecond(const std::string& kind) {
    GameObject* shown = nullptr;
    if (kind == "MG" || kind == "SG" || kind == "TG") {
        shown = trBulletLeft.get();
        setLook(shown, kind == "MG" ? matMGBullet : kind == "SG" ? matSGBullet : matTGBullet);
    } else {
        shown = launcherButton(kind);
    }
    if (shown) shown->setActive(true);
    trWeapon2 = shown;
}

void Shoot::processButtonsDown(ObserverTouch& source) {
    if (!source.TouchCollider) return;
    GameObject& button = source.TouchCollider->gameObject();
    setLook(&button, matGlowOn);
    const std::string& n = button.name();
    const bool left = n == "btnGrenadeLeft" || n == "btnRocketLeft" || n == "btnBulletLeft" || n == "btnMissileLeft";
    const bool right = n == "btnBulletRight";
    // Other listed buttons light up but fire nothing and do not count as refused.
    if (!left && !right) return;
    // No shot while a power-up runs (on both sides alike) or while the run is paused.
    if (carscript::anyPowerUpRunning() || carscript::blnPause) {
        ++refused_;
        return;
    }
    if (left || NoOfWeapons != 2)
        Start_Machinegun_Left();
    else
        Start_Machinegun_Right();
}

void Shoot::processButtonsUp(ObserverTouch& source) {
    if (source.TouchCollider) setLook(&source.TouchCollider->gameObject(), matGlowOff);
}

// childIndex must not be negative. A truck that is gone or has too few children drops the request:
// index 1 on a truck with one child sends nothing.
void Shoot::fireOn(int childIndex, const char* request) {
    GameObject* truck = trPlayerTruck.get();
    if (!truck) return;
    const auto& ch = truck->transform().children();
    if (childIndex >= static_cast<int>(ch.size())) return;
    ch[static_cast<std::size_t>(childIndex)]->gameObject().sendMessage(request);
}

void Shoot::Start_Machinegun_Left() { fireOn(0, "Fire_Secondary"); }

void Shoot::Start_Machinegun_Right() { fireOn(1, "Fire_Primary"); }

void Shoot::onDestroy() {
    // A button already destroyed yields null and has nothing left to cancel. For the others the
    // tokens must go, or a later touch would call into this destroyed component.
    for (Listen& l : listening_)
        if (ObserverCollider* b = l.button.get()) {
            b->TouchDown.unsubscribe(l.down);
            b->TouchUp.unsubscribe(l.up);
        }
    listening_.clear();
}

}  // namespace gr
