/*
 * Drives a run's on-screen controls from the first frame to the scene change. onCreate reads the
 * selected truck's weapon kinds, shows the matching fire buttons and loads ammunition, and
 * onFirstFrame then fills the counters. After that the mounted guns own the round counts: shots
 * and purchases both pass through refreshSide, which copies a gun's count to the text, the reload
 * indicator and the stored settings. Button names arrive at btnClick, which opens and closes
 * popups, while carscript's static fields carry pause, life and score between the truck and the
 * HUD. LifebarMinus ends the run once life is used up, and leaveFor resets those static fields
 * before loading the next scene.
 */
#include "hud/GameplayUI.h"

#include <charconv>
#include <cstdio>

#include "data/CommonFunctions.h"
#include "data/RunSelection.h"
#include "data/StoredKeys.h"
#include "data/StoredSettings.h"
#include "localization/GameplayText.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformInfo.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTween.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "run/FloatText.h"
#include "run/GunAmmo.h"
#include "run/Smoothfollow.h"
#include "run/carscript.h"

namespace gr {

namespace {

constexpr const char* kFireButtonsRoot = "FireButtons";
constexpr const char* kPrimaryMount = "Weapon_Primary";
constexpr const char* kSecondaryMount = "Weapon_Secondary";
constexpr float kBlinkTime = 0.5f;          // one fade of the indicator blink
constexpr float kCloseFadeTime = 0.1f;      // indicators fade back in when a popup closes
constexpr float kLeaveDelay = 0.2f;         // the click sound plays before the scene goes
constexpr float kLoadingCaptionDelay = 0.5f;
constexpr float kGameOverCameraHeight = 4.3f;
constexpr float kGameOverCameraTime = 0.1f;
constexpr float kDevHit = 0.5f;            // two development hits end a run

int selectedTruck() { return static_cast<int>(TruckSelectionState::selectedTruck); }

bool isLauncher(std::string_view kind) { return kind == "GL" || kind == "RL" || kind == "ML"; }

// An unset or missing object is skipped, so callers can pass scene references that this scene may
// not fill.
void setActive(const ObjectRef& o, bool on) {
    if (GameObject* g = o.get()) g->setActive(on);
}

// Asks for the object's own flag, not whether its parents are shown, so a fire button counts as
// active even while its group is hidden.
bool isActive(const ObjectRef& o) {
    GameObject* g = o.get();
    return g && g->activeSelf();
}

// The 16 characters hold any 32-bit int (the longest, -2147483648, takes 11), which is why the
// conversion's error code is not checked.
void showNumber(const ComponentRef<UiText>& text, int n) {
    UiText* t = text.get();
    if (!t) return;
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n);
    t->setText(std::string_view(buf, static_cast<std::size_t>(end - buf)));
}

// The text of a reload indicator (its own, or the first one below it).
GameObject* indicatorText(GameObject* indicator) {
    // The blink and fades work on this text object, while the slides move the indicator itself, so
    // the two kinds of tween have different targets.
    if (!indicator) return nullptr;
    UiText* t = indicator->getComponentInChildren<UiText>(true);
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

// Setup ------------------------------------------------------------------------

void GameplayUI::onEnable() {
    _instance = this;
    RunHud::current = this;
}

void GameplayUI::onDisable() {
    // Clears the pointers only if they still name this HUD. If another one was enabled before this
    // one is disabled, its registration must survive.
    if (_instance == this) _instance = nullptr;
    if (RunHud::current == this) RunHud::current = nullptr;
}

// Looks through the scene's root objects and returns the first match. A root with the right name
// but without the wanted child does not end the search.
GameObject* GameplayUI::findFireButton(const char* name) {
    Engine& e = gameObject().engine();
    for (GameObject* r : e.roots())
        if (r->name() == kFireButtonsRoot)
            if (Transform* t = r->transform().find(name)) return &t->gameObject();
    return nullptr;
}

void GameplayUI::onCreate() {
    setActive(goPopupbg, false);

    const int n = selectedTruck();
    // A failed lookup resets both kinds, even when the first weapon was already read, so the setup
    // never continues with half a truck. The string "null" is the catalogue's own mark for no
    // second weapon, not a null pointer.
    try {
        strWeapon1 = CommonFunctions::weaponKind(CommonFunctions::getGameDictionaryData(CommonFunctions::truckKey(n, "weapon1")));
        const std::string w2 = CommonFunctions::getGameDictionaryData(CommonFunctions::truckKey(n, "weapon2"));
        strWeapon2 = w2 == "null" ? "null" : CommonFunctions::weaponKind(w2);
    } catch (const KeyNotFoundException& ex) {
        Log::error(std::string("HUD: truck ") + std::to_string(n) + " is not in the game dictionary (" + ex.what() +
                   "); no fire buttons are shown");
        strWeapon1.clear();
        strWeapon2 = "null";
    }

    trBulletRight = findFireButton("btnBulletRight");
    trBulletLeft = findFireButton("btnBulletLeft");
    trGrnadeLeft = findFireButton("btnGrenadeLeft");
    trRocketLeft = findFireButton("btnRocketLeft");
    trMissileLeft = findFireButton("btnMissileLeft");
    if (!trBulletRight && !trBulletLeft && !trGrnadeLeft && !trRocketLeft && !trMissileLeft)
        Log::info(std::string("HUD: no fire buttons under the scene object \"") + kFireButtonsRoot +
                  "\"; the run has no on-screen fire buttons");

    setActive(trPause, true);
    // Starts with every fire button hidden; the branches below switch on only those that fit the
    // weapons. The references stay set on hidden buttons, so btnAddLeftAmmo tests the active flag
    // to tell which launcher is mounted.
    for (ObjectRef* b : {&trBulletRight, &trGrnadeLeft, &trRocketLeft, &trMissileLeft, &trBulletLeft}) setActive(*b, false);

    if (CommonFunctions::isBulletGun(strWeapon1)) {
        setActive(trBulletRight, true);
        trWeapon1 = trBulletRight;
        // Must run before the log line, since it fills rightsideAmmos.
        SetAmmo("bullets");
        Log::info(strWeapon1 + " = " + std::to_string(rightsideAmmos));
    }

    if (strWeapon2 == "null") {
        if (UiText* t = tmLeftAmmos.get()) t->gameObject().setActive(false);
        return;
    }

    NoOfWeapons = 2;
    if (CommonFunctions::isBulletGun(strWeapon2)) {
        setActive(trBulletLeft, true);
        // Any bullet gun other than "MG" or "SG" gets matTGBullet.
        const MaterialPtr& m = strWeapon2 == "MG" ? matMGBullet : strWeapon2 == "SG" ? matSGBullet : matTGBullet;
        GameObject* b = trBulletLeft.get();
        // The empty list stands in for a missing button, so the child lookup needs no branch of
        // its own. Binding the temporary to a const reference keeps it alive to the end of this
        // block.
        const auto& ch = b ? b->transform().children() : std::vector<Transform*>{};
        MeshRenderer* r = ch.empty() ? nullptr : ch[0]->gameObject().getComponent<MeshRenderer>();
        if (r && m)
            r->setMaterial(m);
        else if (b)
            Log::error("HUD: [" + b->path() + "] has no renderer on its first child for the " + strWeapon2 + " look");
        trWeapon2 = trBulletLeft;
    } else if (strWeapon2 == "GL") {
        setActive(trGrnadeLeft, true);
        trWeapon2 = trGrnadeLeft;
        SetAmmo("grenades");
    } else if (strWeapon2 == "RL") {
        setActive(trRocketLeft, true);
        trWeapon2 = trRocketLeft;
        SetAmmo("rockets");
    } else if (strWeapon2 == "ML") {
        setActive(trMissileLeft, true);
        trWeapon2 = trMissileLeft;
        SetAmmo("missiles");
    }
}

// "bullets" fills the right count, the three launcher names fill the left one, and any other name
// returns before a count or setting is touched.
void GameplayUI::SetAmmo(std::string ammoName) {
    const bool right = ammoName == keys::bullets;
    if (!right && ammoName != keys::grenades && ammoName != keys::rockets && ammoName != keys::missiles) return;
    int& count = right ? rightsideAmmos : leftsideAmmos;
    // A stored count wins even when it is 0: a player who ended the last run empty starts this one
    // empty instead of getting the catalogue's filling again.
    if (StoredSettings::HasKey(ammoName)) {
        count = StoredSettings::GetInt(ammoName);
        return;
    }
    // The catalogue only gives the first filling; from then on the stored count carries over.
    try {
        count = CommonFunctions::truckInt(selectedTruck(), right ? "ammos1" : "ammos2");
    } catch (const std::exception& ex) {
        Log::error("HUD: no starting " + ammoName + " for truck " + std::to_string(selectedTruck()) + " (" + ex.what() + ")");
        count = 0;
    }
    StoredSettings::SetInt(ammoName, count);
}

void GameplayUI::onFirstFrame() {
    Engine& e = gameObject().engine();
    setActive(goGameOverObjects, false);
    trPlayerTruck = e.find("playertruck");

    try {
        // The truck's "resistance" becomes its starting life. If it can't be read, cntPlayerLife
        // keeps whatever value it had.
        carscript::cntPlayerLife = static_cast<float>(CommonFunctions::truckInt(selectedTruck(), "resistance"));
    } catch (const std::exception& ex) {
        Log::error(std::string("HUD: no resistance for the selected truck (") + ex.what() + ")");
    }

    // Relies on onCreate having loaded both counts already.
    showNumber(tmRightAmmos, rightsideAmmos);
    showNumber(tmLeftAmmos, leftsideAmmos);

    GameObject* snd = e.find("sounds/snd_btnclick");
    asbuttonclick.set(snd ? snd->getComponent<AudioSource>() : nullptr);
    if (!asbuttonclick) Log::error("HUD: no click sound at \"sounds/snd_btnclick\"");

    // Shows the reload indicator at once if the stored ammunition is already low.
    // showInRunControls repeats the check when the HUD group appears.
    CheckReload();
    invoke("WaitcallLoading", kLoadingCaptionDelay);
}

void GameplayUI::WaitcallLoading() { setLoadingCaption(); }

void GameplayUI::showInRunControls() {
    setActive(goGameGUI, true);
    // Slides started while the group was hidden never ran: the indicators catch up now it shows.
    CheckReload();
}

// Every frame ------------------------------------------------------------------

void GameplayUI::onUpdate() {
    // A runDistance of 926 gives 0.5 and is shown as "0.50". LifebarMinus later reports this same
    // field as the score, so it holds the value of the last update.
    dispMiles = carscript::runDistance * kMetresToMiles;
    if (UiText* t = tmDistance.get()) {
        char buf[32];
        int len = std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(dispMiles));
        t->setText(std::string_view(buf, static_cast<std::size_t>(len > 0 ? len : 0)));
    }
    showNumber(tmCash, carscript::collectedPoints);

    // Desktop testing: the space bar fires the primary gun.
    static const KeyCode space = Input::keyFromName("Space");
    // Sends straight to the mount, without the power-up check that Start_Machinegun_Right makes
    // first.
    if (Input::get().keyDown(space))
        if (GameObject* w = gameObject().engine().find(kPrimaryMount)) w->sendMessage("Fire_Primary");

    // Development: K hits the truck for half its life through its own damage
    // rule, so scripted runs and screenshots reach the game over.
    static const KeyCode k = Input::keyFromName("K");
    if (PlatformInfo::devKeys() && Input::get().keyDown(k))
        if (GameObject* t = trPlayerTruck.get()) t->sendMessage("DecreasePlayerLife", kDevHit);
}

// Firing -------------------------------------------------------------------------

void GameplayUI::Start_Machinegun_Right() {
    // The button does nothing while a power-up runs. Otherwise it only asks the mount to fire and
    // leaves the counter alone; UpdateBulletCounter picks up the new count afterwards.
    if (carscript::anyPowerUpRunning()) return;
    if (GameObject* w = gameObject().engine().find(kPrimaryMount)) w->sendMessage("Fire_Primary");
}

void GameplayUI::Start_Machinegun_Left() {
    if (carscript::anyPowerUpRunning()) return;
    // A truck with one weapon has no secondary mount: nothing to fire, nothing to report.
    if (GameObject* w = gameObject().engine().findIfPresent(kSecondaryMount)) w->sendMessage("Fire_Secondary");
}

// Counters -------------------------------------------------------------------------

GunAmmo* GameplayUI::gunOn(const char* mount) const {
    // Returns null if the truck, the mount or the gun component is missing. Callers treat all
    // three the same way, as a side without a gun.
    GameObject* truck = trPlayerTruck.get();
    Transform* m = truck ? truck->transform().find(mount) : nullptr;
    return m ? m->gameObject().getComponent<GunAmmo>() : nullptr;
}

// count refers to the member itself, so reading the gun here also updates what loadedAmmos and
// CheckReload see.
void GameplayUI::refreshSide(bool left, bool afterShot) {
    int& count = left ? leftsideAmmos : rightsideAmmos;
    const char* mount = left ? kSecondaryMount : kPrimaryMount;
    if (GunAmmo* gun = gunOn(mount))
        count = gun->roundsLeft();
    else
        // Without a gun on the mount the HUD's own count is all there is (a purchase has added to it).
        Log::info(std::string("HUD: no gun on ") + mount + "; the counter keeps its own count");
    showNumber(left ? tmLeftAmmos : tmRightAmmos, count);

    // A shot can only call for the indicator, and a refill can only send it away. With a limit of
    // 20, CheckReload slides it in at 19, this branch slides it out at 21, and at exactly 20 it
    // stays where it is.
    if (afterShot) {
        CheckReload();
    } else {
        const int limit = left ? showReloadSecondaryAfter : showReloadPrimaryAfter;
        const float shownX = left ? -reloadPosition : reloadPosition;
        GameObject* ind = (left ? goReloadLeft : goReloadRight).get();
        // The exact comparison picks out an indicator at rest in its shown place. One that is
        // hidden or still sliding is left alone.
        if (ind && count > limit && ind->transform().localPosition().x == shownX)
            UiTween::moveLocal(*ind, {left ? -kHiddenIndicatorX : kHiddenIndicatorX, 0.0f, 0.0f}, kSlideTime);
    }

    const std::string& kind = left ? strWeapon2 : strWeapon1;
    // Only a bullet gun on the right and a launcher on the left are saved. With "MG" as second
    // weapon, the left count is shown but not written to the settings.
    if (left ? isLauncher(kind) : CommonFunctions::isBulletGun(kind)) StoredSettings::SetInt(CommonFunctions::ammoKeyForKind(kind), count);
}

void GameplayUI::UpdateBulletCounter() {
    // The shot report does not say which gun fired: the side whose gun now
    // holds a different count from the one shown is the one that shot.
    GunAmmo* leftGun = strWeapon2 == "null" ? nullptr : gunOn(kSecondaryMount);
    // Both comparisons must be made before either refreshSide call, because that call overwrites
    // the shown count. If the left side shows 5 and its gun holds 4 while the right shows 40 and
    // holds 40, only the left is refreshed. If no count differs, the right side is refreshed as
    // the default.
    GunAmmo* rightGun = gunOn(kPrimaryMount);
    const bool leftShot = btnLeftClicked || (leftGun && leftGun->roundsLeft() != leftsideAmmos);
    const bool rightShot = rightGun ? rightGun->roundsLeft() != rightsideAmmos : !leftShot;
    if (leftShot) refreshSide(true, true);
    if (rightShot || !leftShot) refreshSide(false, true);
}

// These two serve changes other than shots, such as a purchase in doneOk, so they may send the
// indicator away but never bring it in.
void GameplayUI::BulletCounterRight() { refreshSide(false, false); }
void GameplayUI::BulletCounterLeft() { refreshSide(true, false); }

// Reload indicators ------------------------------------------------------------------

void GameplayUI::fadeIndicatorsIn(float time) {
    for (GameObject* ind : {goReloadRight.get(), goReloadLeft.get()})
        if (GameObject* t = indicatorText(ind)) {
            // The blink loops without end, so it has to be cancelled first; otherwise it would go
            // on changing the alpha while this fade tries to bring it to 1.
            UiTween::cancel(*t);
            UiTween::alpha(*t, 1.0f, time);
        }
}

// blinkon is called by name when the slide ends, because it only accepts indicators that have
// reached their shown position.
void GameplayUI::slideIndicator(GameObject* indicator, float x, bool blinkAfter) {
    if (!indicator) return;
    UiTweenArgs args;
    if (blinkAfter) args.onComplete = TweenCall::on(*this, "blinkon");
    UiTween::moveLocal(*indicator, {x, 0.0f, 0.0f}, kSlideTime, args);
}

// The opening fade also stops every running blink. An indicator whose count is still low then
// slides to its shown place, even if it is there already, and that slide's end starts the blink
// again.
void GameplayUI::CheckReload() {
    fadeIndicatorsIn(kSlideTime);
    if (CommonFunctions::isBulletGun(strWeapon1)) {
        Log::info("Right Ammo");
        if (rightsideAmmos < showReloadPrimaryAfter) slideIndicator(goReloadRight.get(), reloadPosition, true);
    }
    // Only launchers bring in the left indicator; a second bullet gun does not.
    if (isLauncher(strWeapon2)) {
        Log::info("Left Ammo");
        if (leftsideAmmos < showReloadSecondaryAfter) slideIndicator(goReloadLeft.get(), -reloadPosition, true);
    }
}

void GameplayUI::blinkon() {
    // Every indicator that stands shown blinks, so the left one blinks after its own slide-in.
    const struct {
        GameObject* ind;
        float x;
    } sides[] = {{goReloadRight.get(), reloadPosition}, {goReloadLeft.get(), -reloadPosition}};
    for (const auto& s : sides) {
        // The x must equal the slide's target exactly, so an indicator that is hidden or on its
        // way does not start blinking.
        if (!s.ind || s.ind->transform().localPosition().x != s.x) continue;
        if (GameObject* t = indicatorText(s.ind)) UiTween::alpha(*t, 0.0f, kBlinkTime, {.loop = LoopType::pingPong});
    }
}

// Buttons ------------------------------------------------------------------------------

void GameplayUI::clickSound() {
    if (AudioSource* s = asbuttonclick.get()) s->play();
}

void GameplayUI::pauseGameAudio() {
    // With game sound not set to 1, the audio system is left untouched.
    if (StoredSettings::GetInt(keys::GameSound) != 1) return;
    if (AudioSystem* a = AudioSystem::current()) a->pauseAll();
}

void GameplayUI::resumeGameAudio() {
    if (StoredSettings::GetInt(keys::GameSound) != 1) return;
    if (AudioSystem* a = AudioSystem::current()) a->resumeAll();
}

namespace {

// kind must match the ammunition names in keys, since doneOk compares against them, and it also
// forms the "ammo_" text key in OpenPopupAmmo.
struct Offer {
    const char* button;
    const char* kind;
    int amount;
    int price;
};

// The shop's offers; the number in a button's name is its price.
constexpr Offer kOffers[] = {
    {"btn100_bullets", "bullets", 40, 100},     {"btn200_bullets", "bullets", 100, 200},
    {"btn400_bullets", "bullets", 220, 400},    {"btn500_bullets", "bullets", 300, 500},
    {"btn100_grenades", "grenades", 15, 100},   {"btn200_grenades", "grenades", 40, 200},
    {"btn400_grenades", "grenades", 100, 400},  {"btn500_grenades", "grenades", 130, 500},
    {"btn100_rockets", "rockets", 10, 100},     {"btn200_rockets", "rockets", 25, 200},
    {"btn400_rockets", "rockets", 60, 400},     {"btn500_rockets", "rockets", 80, 500},
    {"btn100_missiles", "missiles", 5, 100},    {"btn200_missiles", "missiles", 15, 200},
    {"btn400_missiles", "missiles", 40, 400},   {"btn500_missiles", "missiles", 60, 500},
};

}  // namespace

// Every button reports here by its object name. Fixed names are tried first, then the shop's
// offers; a name found in neither does nothing.
void GameplayUI::btnClick(std::string str) {
    Engine& e = gameObject().engine();
    if (str == "btnBulletRight") {
        btnLeftClicked = false;
        Start_Machinegun_Right();
    } else if (str == "btnBulletLeft" || str == "btnGrenadeLeft" || str == "btnRocketLeft" || str == "btnMissileLeft") {
        // Recognised; the left guns fire through their own buttons.
    } else if (str == "btnPause") {
        clickSound();
        carscript::blnPause = true;
        setActive(goPopupbg, true);
        pauseGameAudio();
        if (GameObject* r = goReloadRight.get()) UiTween::moveLocal(*r, {kHiddenIndicatorX, 0.0f, 0.0f}, kSlideTime);
        if (strWeapon2 != "null")
            if (GameObject* l = goReloadLeft.get()) UiTween::moveLocal(*l, {-kHiddenIndicatorX, 0.0f, 0.0f}, kSlideTime);
        // Time stops only when the popup has arrived, through donePause, so the clock still runs
        // during the slides.
        if (GameObject* p = goPopupPause.get())
            UiTween::moveLocal(*p, {0.0f, 0.0f, 0.0f}, kSlideTime, {.onComplete = TweenCall::on(*this, "donePause")});
    } else if (str == "btnResume") {
        // Undoes donePause. closePopup does not touch the time scale, so it has to be set here.
        e.setTimeScale(1.0f);
        clickSound();
        closePopup(goPopupPause.get());
    } else if (str == "btnMainMenu" || str == "btnRestart") {
        // Must come before the routine starts: leaveFor waits in game time, and at a time scale of
        // 0 that wait would never end.
        e.setTimeScale(1.0f);
        if (StoredSettings::GetInt(keys::GameSound) == 1)
            if (AudioSystem* a = AudioSystem::current()) a->resumeAll();
        startRoutine(str == "btnMainMenu" ? "MainMenu" : "Restart");
    } else if (str == "btnMainMenuGameOver") {
        startRoutine("MainMenu");
    } else if (str == "btnRestartGameOver") {
        startRoutine("Restart");
    } else if (str == "btnAddRightAmmo") {
        openShop(goPopupbullets.get());
    } else if (str == "btnAddLeftAmmo") {
        GameObject* popup = nullptr;
        // onCreate activates at most one of these three, so the order of the tests does not
        // matter.
        if (isActive(trGrnadeLeft)) popup = goPopupgrenades.get();
        if (isActive(trMissileLeft)) popup = goPopupmissiles.get();
        if (isActive(trRocketLeft)) popup = goPopuprockets.get();
        if (!popup && !trGrnadeLeft && !trMissileLeft && !trRocketLeft) {
            // Without fire buttons the mounted launcher still decides.
            if (strWeapon2 == "GL") popup = goPopupgrenades.get();
            if (strWeapon2 == "ML") popup = goPopupmissiles.get();
            if (strWeapon2 == "RL") popup = goPopuprockets.get();
        }
        openShop(popup);
    } else if (str == "btnOk") {
        // The purchase is booked before the popup closes, so the CheckReload that closePopup
        // schedules already sees the new count. Without enough cash doneOk returns at once and the
        // button merely closes the popup.
        doneOk();
        closePopup(goPopupInApp.get());
    } else if (str == "btnCancel") {
        closePopup(goPopupInApp.get());
    } else if (str == "btnClose_bullets") {
        closePopup(goPopupbullets.get());
    } else if (str == "btnClose_grenades") {
        closePopup(goPopupgrenades.get());
    } else if (str == "btnClose_rockets") {
        closePopup(goPopuprockets.get());
    } else if (str == "btnClose_missiles") {
        closePopup(goPopupmissiles.get());
    } else {
        // For example, "btn200_rockets" closes the rocket popup and asks to confirm 25 rockets for
        // 200 cash.
        for (const Offer& o : kOffers)
            if (str == o.button) {
                GameObject* popup = std::string_view(o.kind) == "bullets"    ? goPopupbullets.get()
                                    : std::string_view(o.kind) == "grenades" ? goPopupgrenades.get()
                                    : std::string_view(o.kind) == "rockets"  ? goPopuprockets.get()
                                                                              : goPopupmissiles.get();
                OpenPopupAmmo(o.amount, o.kind, popup, o.price);
                return;
            }
    }
}

void GameplayUI::donePause() { gameObject().engine().setTimeScale(0.0f); }

void GameplayUI::closePopup(GameObject* goPopup) {
    carscript::blnPause = false;
    resumeGameAudio();
    setActive(goPopupbg, false);
    if (goPopup) UiTween::moveLocal(*goPopup, {0.0f, kHiddenPopupY, 0.0f}, kSlideTime);
    fadeIndicatorsIn(kCloseFadeTime);
    // Waits for the popup's slide to finish before the indicators may come back in.
    invoke("CheckReload", kSlideTime);
}

// Shop -----------------------------------------------------------------------------------

void GameplayUI::openShop(GameObject* popup) {
    // Unlike the pause menu, the shop leaves time running; blnPause alone marks the game as paused
    // while it is open.
    gameObject().engine().setTimeScale(1.0f);
    setActive(goPopupbg, true);
    carscript::blnPause = true;
    pauseGameAudio();
    if (popup) UiTween::moveLocal(*popup, {0.0f, 0.0f, 0.0f}, kSlideTime);
    if (GameObject* r = goReloadRight.get()) UiTween::moveLocal(*r, {kHiddenIndicatorX, 0.0f, 0.0f}, kSlideTime);
    if (GameObject* l = goReloadLeft.get()) UiTween::moveLocal(*l, {-kHiddenIndicatorX, 0.0f, 0.0f}, kSlideTime);
}

void GameplayUI::OpenPopupAmmo(int ammoNumbers, const std::string& ammoName, GameObject* goPopup, int deductCash) {
    if (goPopup) UiTween::moveLocal(*goPopup, {0.0f, kHiddenPopupY, 0.0f}, kSlideTime);
    if (GameObject* p = goPopupInApp.get()) UiTween::moveLocal(*p, {0.0f, 0.0f, 0.0f}, kSlideTime);

    // Only records the offer; nothing is charged until doneOk. The cash is read afresh from the
    // settings because doneOk subtracts the price from this copy.
    totalcash = StoredSettings::GetInt(keys::totalcash);
    purchasedAmmoname = ammoName;
    purchasedAmmoNumbers = ammoNumbers;
    purchasedCashValue = deductCash;

    if (UiText* title = tmInAppTitle.get()) {
        // The plain English text is set first and stays if the object has no GameplayText;
        // otherwise the component replaces it.
        title->setText("Purchase Ammo");
        if (auto* loc = title->gameObject().getComponent<GameplayText>()) {
            loc->key = "purchase_ammo";
            loc->GamePlayChangeTextName();
        }
    }

    std::string key;
    std::string message;
    TextArgs args;
    // Having exactly the price is enough: 200 cash buys a 200 offer, 199 does not.
    if (totalcash < deductCash) {
        isEnoughCash = false;
        message = "Ooops!!!\n\nYou don't have\n\nenough cash";
        key = "OpssNotCash";
    } else {
        isEnoughCash = true;
        std::string upper = ammoName;
        // Changes only a to z, so "grenades" becomes "GRENADES".
        for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        const std::string amount = std::to_string(ammoNumbers), price = std::to_string(deductCash);
        message = "You are going to purchase\n\n " + upper + " - " + amount + "\n\n with " + price + " cash";
        key = "PleaseWait";
        // The table's wording of the deal names the offer and its price, in the chosen language.
        args = {{"item", GameplayLocalization::textOr("ammo_" + ammoName, upper) + " - " + amount}, {"price", price}};
    }
    if (UiText* msg = tmInAppMsg.get()) {
        msg->setText(message);
        if (auto* loc = msg->gameObject().getComponent<GameplayText>()) {
            // Key and arguments must both be set before the text change is asked for, as that call
            // works from them.
            loc->key = key;
            loc->args = std::move(args);
            loc->GamePlayChangeTextName();
        }
    }
}

void GameplayUI::doneOk() {
    if (!isEnoughCash) return;
    StoredSettings::AddInt(keys::totalexpense, purchasedCashValue);
    const bool right = purchasedAmmoname == keys::bullets;
    if (!right && purchasedAmmoname != keys::grenades && purchasedAmmoname != keys::missiles && purchasedAmmoname != keys::rockets)
        return;
    int& count = right ? rightsideAmmos : leftsideAmmos;
    // With 12 bullets, 250 cash and the 40 for 100 offer, the count becomes 52 and the cash 150.
    count = StoredSettings::SaturatingAdd(count, purchasedAmmoNumbers);
    totalcash -= purchasedCashValue;
    StoredSettings::SetInt(keys::totalcash, totalcash);
    GameObject* truck = trPlayerTruck.get();
    // The gun must receive the rounds before the counter is refreshed, because refreshSide
    // replaces the HUD's count with the gun's. Without a gun, the sum made above is what gets
    // shown and saved.
    if (Transform* m = truck ? truck->transform().find(right ? kPrimaryMount : kSecondaryMount) : nullptr)
        m->gameObject().sendMessage("AddBullets", purchasedAmmoNumbers);
    if (right)
        BulletCounterRight();
    else
        BulletCounterLeft();
    isEnoughCash = false;  // one offer buys once
    Log::info("SHOP: bought " + std::to_string(purchasedAmmoNumbers) + " " + purchasedAmmoname + " for " +
              std::to_string(purchasedCashValue) + " cash");
}

// Life bar and game over -------------------------------------------------------------------

void GameplayUI::LifebarMinus(float damage) {
    // Keeps the game-over sequence from running twice when further hits arrive after the last one.
    if (carscript::isGameOver) return;
    lifebarDivider = damage;
    Log::info((LogLine() << "Life Divider = " << damage).view());
    if (UiImage* bar = img_fill.get()) bar->setFillAmount(bar->fillAmount() - damage);
    // Life is only read here, not lowered, so the caller must have taken the hit off cntPlayerLife
    // already. damage is just the share removed from the bar's fill.
    if (carscript::cntPlayerLife > 0.0f) return;

    setActive(goGameGUI, false);
    // The on-screen fire and camera buttons are in-run controls too: the
    // game-over panel stands alone.
    for (GameObject* r : gameObject().engine().roots())
        if (r->name() == kFireButtonsRoot) r->setActive(false);
    if (Camera* c = camGUI.get()) c->gameObject().setActive(true);
    // Copies the texts as shown, so the panel matches what the player last saw.
    if (UiText* d = tmGameOverDistance.get())
        if (UiText* src = tmDistance.get()) d->setText(src->text());
    if (UiText* c = tmGameOverCash.get())
        if (UiText* src = tmCash.get()) c->setText(src->text());

    if (GameObject* cam = trCamMain.get()) {
        Transform& t = cam->transform();
        glm::vec3 p = t.localPosition();
        // Each camera view needs its own jump ahead before the camera turns round. In view 0, a
        // position of (2, 5, -8) becomes (2, 5, 2); views 1 and 2 also centre x. An unknown view
        // keeps its position but still turns.
        switch (Smoothfollow::cam) {
            case 0: p = {p.x, 5.0f, p.z + 10.0f}; break;
            case 1: p = {0.0f, 6.0f, p.z + 17.0f}; break;
            case 2: p = {0.0f, 5.0f, p.z + 13.0f}; break;
            default: break;
        }
        t.setLocalPosition(p);
        t.setLocalEulerAngles({0.0f, 180.0f, 0.0f});
        // Only the height is tweened. The zeros for x and z are ignored because the axes are
        // limited to Y.
        Tween::moveTo(*cam, {0.0f, kGameOverCameraHeight, 0.0f},
                      {.time = kGameOverCameraTime, .ease = EaseType::linear, .axes = Axes::Y});
    }
    carscript::isGameOver = true;
    startRoutine("WaitForGameOver");
    if (PlatformInfo::isAndroid() && CommonFunctions::CheckInternetConnection()) CommonFunctions::ReportScore(dispMiles);
    CommonFunctions::showTurnAds();
}

Routine GameplayUI::WaitForGameOver() {
    co_await wait(kGameOverPanelDelay);
    setActive(goGameOverObjects, true);
}

// Leaving the run ---------------------------------------------------------------------------

void GameplayUI::setLoadingCaption() {
    UiText* t = tmLoading.get();
    GameplayText* loc = t ? t->gameObject().getComponent<GameplayText>() : nullptr;
    // Without a text or its GameplayText the caption simply stays as it is.
    if (!loc) return;
    loc->txt_key.set(t);
    loc->key = "Loading";
    loc->GamePlayChangeTextName();
}

// scene is kept as a bare pointer across the wait, so callers must pass a string that outlives it,
// such as a literal.
Routine GameplayUI::leaveFor(const char* scene) {
    clickSound();
    setLoadingCaption();
    co_await wait(kLeaveDelay);
    // These fields are static and survive the scene change, so without the reset the next run
    // would begin as already over, with the old cash and distance.
    carscript::isGameOver = false;
    carscript::collectedPoints = 0;
    carscript::runDistance = 0.0f;
    CommonFunctions::ShowLoading(goLoading.get(), nullptr);
    gameObject().engine().loadScene(scene);
}

// Both hand back leaveFor's routine directly; btnClick starts them by name. A restart is simply a
// fresh load of the "Gameplay" scene.
Routine GameplayUI::MainMenu() { return leaveFor("MainMenu"); }
Routine GameplayUI::Restart() { return leaveFor("Gameplay"); }

bool GameplayUI::popupShown(const GameObject* popup) const {
    // The origin is where the popup slides end, so a popup still moving, or parked at
    // kHiddenPopupY, counts as not shown. A null popup gives false.
    return popup && popup->activeInHierarchy() && popup->transform().localPosition() == glm::vec3(0.0f);
}

}  // namespace gr
