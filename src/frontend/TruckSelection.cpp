/*
 * Shows the trucks of the chosen level's gang one at a time, sells the locked ones for cash and
 * starts the run with the one on show. cntTruck picks the truck, setPlayerTruckData gathers its
 * data into playerTruckData, and showTruckData turns that into texts and buttons. Presses arrive
 * in processButtonsUp by name. A purchase takes two steps: TapToUnlock opens the offer and sets
 * isEnoughCash, and doneOk buys once the popup has slid away. The cash total lives in the store
 * and in totalCashValue, and both must change together.
 */
#include "frontend/TruckSelection.h"

#include "data/CommonFunctions.h"
#include "data/StoredKeys.h"
#include "data/StoredSettings.h"
#include "frontend/AdmobAds.h"
#include "frontend/MainMenuUI.h"
#include "localization/TruckSelectionLocalization.h"
#include "localization/TruckSelectionText.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformInfo.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTween.h"
#include "platform/ui/UiText.h"

namespace gr {

void TruckSelection::registerType(TypeRegistry& registry) {
    // The tweens and invoke call done, doneOk, doneCancel and WaitcallLoading by these strings, so
    // a method renamed only in the class would no longer be found.
    registry.add<TruckSelection>("TruckSelection")
        .field("trTrucks", &TruckSelection::trTrucks)
        .field("tmTruckName", &TruckSelection::tmTruckName)
        .field("tmResistance", &TruckSelection::tmResistance)
        .field("tmWeapon1", &TruckSelection::tmWeapon1)
        .field("tmWeapon2", &TruckSelection::tmWeapon2)
        .field("tmAmmos1", &TruckSelection::tmAmmos1)
        .field("tmAmmos2", &TruckSelection::tmAmmos2)
        .field("txt_ammo2", &TruckSelection::txt_ammo2)
        .field("tmUnlockValue", &TruckSelection::tmUnlockValue)
        .field("tmTotalCash", &TruckSelection::tmTotalCash)
        .field("trNextbtn", &TruckSelection::trNextbtn)
        .field("trPreviousbtn", &TruckSelection::trPreviousbtn)
        .field("trGobtn", &TruckSelection::trGobtn)
        .field("goInAppPopup", &TruckSelection::goInAppPopup)
        .field("tmInAppTitle", &TruckSelection::tmInAppTitle)
        .field("tmInAppMsg", &TruckSelection::tmInAppMsg)
        .field("goStartMessagePopup", &TruckSelection::goStartMessagePopup)
        .field("goPopupbg", &TruckSelection::goPopupbg)
        .field("goLoading", &TruckSelection::goLoading)
        .field("tmLoading", &TruckSelection::tmLoading)
        .method("processButtonsUp", &TruckSelection::processButtonsUp)
        .method("WaitcallLoading", &TruckSelection::WaitcallLoading)
        .method("AddCash", &TruckSelection::AddCash)
        .method("done", &TruckSelection::done)
        .method("doneOk", &TruckSelection::doneOk)
        .method("doneCancel", &TruckSelection::doneCancel)
        .routine("gotoScene", &TruckSelection::gotoScene);
}

namespace {

void setActive(ObjectRef& o, bool on) {
    if (GameObject* g = o.get()) g->setActive(on);
}

// A number of the catalogue; a field that is not one counts as 0 and is named in the log.
int catalogueInt(const std::string& text, const char* what) {
    // stoi accepts digits followed by other text, so "500 cash" gives 500. It throws when there is
    // no leading number or when the number does not fit an int, and both cases end in the handler.
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        Log::error(std::string("TRUCKSELECTION: ") + what + " '" + text + "' is not a number");
        return 0;
    }
}

}  // namespace

// Gangs are equal blocks of trucks, with level 1 starting at index 0. With three trucks to a gang,
// level 3 would start at (3 - 1) * 3 = 6. A level below 1, or one whose block would run past the
// last truck, gives -1.
int TruckSelection::firstTruckOf(int level) {
    const int first = (level - 1) * kTrucksPerGang;
    return level >= 1 && first + kTrucksPerGang <= CommonFunctions::totalPlayerTrucks ? first : -1;
}

// The upper bound is exclusive, so a truck belongs to one gang at most; a level without a gang
// owns no truck.
bool TruckSelection::ofGang(int truck, int level) {
    const int first = firstTruckOf(level);
    return first >= 0 && truck >= first && truck < first + kTrucksPerGang;
}

void TruckSelection::onCreate() { _instance = this; }

void TruckSelection::onDestroy() {
    // Cleared only while it still points here, so that destroying an old instance does not wipe
    // out a newer one that has already registered itself.
    if (_instance == this) _instance = nullptr;
}

void TruckSelection::playSound(sounds s) {
    if (AudioSource* a = arrSounds[static_cast<std::size_t>(s)]) a->play();
}

void TruckSelection::setText(ComponentRef<UiText>& text, const std::string& value) {
    if (UiText* t = text.get()) t->setText(value);
}

// Key and arguments are replaced together before the refresh, so values from an earlier call do
// not linger. A widget without the localization component keeps its plain text, which is why
// callers usually set that first.
void TruckSelection::setLocalizedKey(ComponentRef<UiText>& text, const std::string& key, TextArgs args) {
    UiText* t = text.get();
    if (!t) return;
    if (auto* loc = t->gameObject().getComponent<TruckSelectionText>()) {
        loc->key = key;
        loc->args = std::move(args);
        loc->refresh();
    }
}

// The shown truck -------------------------------------------------------------

void TruckSelection::setPlayerTruckData() {
    // Places as used below: 0 name, 1 resistance, 2 locked, 3 and 4 the weapons, 5 and 6 their
    // ammunition, 7 price. They follow the order of kFields, so a change there has to be matched
    // in showTruckData, buy and the button code.
    playerTruckData.resize(8);
    for (int i = 0; i < 8; ++i) {
        if (i == 2) {
            // The lock changes with a purchase, so the stored value goes before the catalogue,
            // which answers only while nothing is stored for this truck.
            const std::string key = keys::truckLocked(cntTruck);
            playerTruckData[2] = StoredSettings::HasKey(key)
                                     ? StoredSettings::GetString(key)
                                     : CommonFunctions::getGameDictionaryData(CommonFunctions::truckKey(cntTruck, "locked"));
            continue;
        }
        playerTruckData[static_cast<std::size_t>(i)] =
            CommonFunctions::getGameDictionaryData(CommonFunctions::truckKey(cntTruck, CommonFunctions::kFields[i]));
    }
}

void TruckSelection::showTruckData() {
    // The fields are read up to index 7, so a shorter list is not shown at all.
    if (playerTruckData.size() < 8) return;
    const auto& d = playerTruckData;
    setText(tmTruckName, d[0]);
    // The catalogue's name doubles as the key of its translation.
    setLocalizedKey(tmTruckName, d[0]);
    setText(tmResistance, "Resistance: " + d[1]);
    setLocalizedKey(tmResistance, "ts_resistance", {{"value", d[1]}});
    setText(tmWeapon1, d[3]);
    setText(tmAmmos1, d[5]);
    // An absent second weapon or ammunition is the word "null" in the catalogue, not an empty
    // field.
    if (d[4] == "null") {
        setText(tmWeapon2, "");
        setText(txt_ammo2, "");
    } else {
        setText(tmWeapon2, d[4]);
    }
    if (d[6] == "null") {
        setText(tmAmmos2, "");
        setText(txt_ammo2, "");
    } else {
        setText(tmAmmos2, d[6]);
    }
    // The label goes with the second ammunition: emptied without one (and kept empty
    // by a language change), back on a truck that has one after one that has not.
    if (d[4] != "null" && d[6] != "null") {
        setText(txt_ammo2, ammo2Label_);
        setLocalizedKey(txt_ammo2, ammo2Key_);
    } else {
        setLocalizedKey(txt_ammo2, "");
    }
    // Only the exact word "yes" locks a truck; any other value shows the go button.
    if (d[2] == "yes") {
        setActive(goLocked, true);
        setText(tmUnlockValue, d[7]);
        // buy charges this value, so the data of the truck on offer must have been shown before
        // the purchase. An unlocked truck leaves it unchanged.
        purchaseTruckUnlockedValue = catalogueInt(d[7], "price");
        setActive(trGobtn, false);
    } else {
        setActive(goLocked, false);
        setActive(trGobtn, true);
    }
}

// Makes the store the source: the total in memory and the label are both overwritten with the
// stored amount.
void TruckSelection::takeStoredCash() {
    totalCashValue = StoredSettings::GetInt(keys::totalcash);
    setText(tmTotalCash, std::to_string(totalCashValue));
}

void TruckSelection::dropTruck(float seconds) {
    // With an index out of range or an empty place nothing falls, and done is not called either,
    // so there is no ring and no landing sound.
    if (cntTruck < 0 || cntTruck >= static_cast<int>(trTrucks.size())) return;
    GameObject* truck = trTrucks[static_cast<std::size_t>(cntTruck)].get();
    if (!truck) return;
    truck->setActive(true);
    // Only y is animated, so the zeros for x and z have no effect and the truck keeps its place in
    // depth.
    Tween::moveTo(*truck, {0, kStageHeight, 0},
                  {.time = seconds, .ease = EaseType::linear, .axes = Axes::Y, .onComplete = TweenCall::on(*this, "done")});
}

// Frames -------------------------------------------------------------------------

void TruckSelection::onFirstFrame() {
    Engine& engine = gameObject().engine();
    achievementBox = engine.find("achievement_box");
    // The order must match the values of the sounds enum, which playSound uses as the index.
    static constexpr const char* kSounds[2] = {"sounds/buttonclick", "sounds/truckfall"};
    for (int i = 0; i < 2; ++i) {
        GameObject* s = engine.find(kSounds[i]);
        arrSounds[static_cast<std::size_t>(i)] = s ? s->getComponent<AudioSource>() : nullptr;
    }
    GameObject* stage = engine.find("TruckSelection/Cylinder");
    for (std::size_t i = 0; i < trTrucks.size(); ++i) {
        GameObject* truck = nullptr;
        // Models are matched by position: child i of the stage becomes truck i, so the order of
        // the children has to follow the catalogue. The length of trTrucks stays as the scene set
        // it, and places beyond the last child become empty.
        if (stage && i < stage->transform().children().size()) truck = &stage->transform().children()[i]->gameObject();
        trTrucks[i] = truck;
        if (truck) truck->setActive(false);
    }
    // A level without a gang leaves cntTruck as it was. This comes after the loop, which hides the
    // trucks, because dropTruck switches the chosen one on again.
    if (const int first = firstTruckOf(static_cast<int>(MainMenuUIState::gamelevel)); first >= 0) cntTruck = first;
    dropTruck(kFirstDrop);

    goLocked = engine.find("Locked_Sphere");
    if (UiText* label = txt_ammo2.get()) {
        // Saved before the first showTruckData, which may empty both the label and its key; after
        // that the scene's wording could not be brought back.
        ammo2Label_ = label->text();
        if (auto* loc = label->gameObject().getComponent<TruckSelectionText>()) ammo2Key_ = loc->key;
    }
    playerTruckData.assign(8, std::string());
    setPlayerTruckData();
    showTruckData();

    // The menu refills InitialCashValue from the store when it is created, so cash spent here is
    // taken into account after a trip back through the menu.
    totalCashValue = MainMenuUI::InitialCashValue;
    setText(tmTotalCash, std::to_string(totalCashValue));

    // The message comes up on each visit until btnOkStartMessage writes this key.
    if (!StoredSettings::HasKey(keys::StartMessageTruck)) {
        setActive(goPopupbg, true);
        if (GameObject* popup = goStartMessagePopup.get()) UiTween::moveLocal(*popup, {0, 0, 0}, 0.3f);
    }
    if (GameObject* popup = goInAppPopup.get()) {
        // These paths start at the popup. If an object is renamed the reference stays empty, and
        // the code that shows or moves the button skips it.
        Transform* ok = popup->transform().find("Image/Image/btnOk");
        Transform* cancel = popup->transform().find("Image/Image/btnCancel");
        trbtnOk = ok ? &ok->gameObject() : nullptr;
        trbtnCancel = cancel ? &cancel->gameObject() : nullptr;
    }
    invoke("WaitcallLoading", 0.5f);
    // tempCnt counts from 1, so 1 is the gang's first truck and there is nothing to go back to.
    if (tempCnt == 1) {
        setActive(trPreviousbtn, false);
        setActive(trNextbtn, true);
    }
}

void TruckSelection::onUpdate() {
    // Development keys wipe a player's progress: only in a development build or with --dev-keys.
    if (!PlatformInfo::devKeys()) return;
    static const KeyCode space = Input::keyFromName("Space");
    static const KeyCode r = Input::keyFromName("R");
    const Input& in = Input::get();
    if (in.keyDown(space)) StoredSettings::DeleteAll();
    // The shared cash value is set along with the store, because the start of this scene reads the
    // shared one.
    if (in.keyDown(r)) {
        StoredSettings::DeleteAll();
        StoredSettings::SetInt(keys::totalcash, 10000);
        StoredSettings::Flush();
        MainMenuUI::InitialCashValue = StoredSettings::GetInt(keys::totalcash);
    }
}

void TruckSelection::WaitcallLoading() {
    UiText* t = tmLoading.get();
    if (!t) return;
    if (auto* loc = t->gameObject().getComponent<TruckSelectionText>()) {
        loc->txt_key.set(t);
        loc->key = "Loading";
        loc->refresh();
    }
}

// Called by name when the drop ends: it places the ring at stage height, plays the landing sound
// and sets the name's key once more, which refreshes its text.
void TruckSelection::done() {
    Engine& engine = gameObject().engine();
    engine.instantiate(kRing, {0, kStageHeight, kStageDepth}, glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
    playSound(sounds::truckfall);
    if (!playerTruckData.empty()) setLocalizedKey(tmTruckName, playerTruckData[0]);
}

// Buttons ---------------------------------------------------------------------------

void TruckSelection::browse(int step) {
    playSound(sounds::buttonclick);
    if (GameObject* shown = trTrucks[static_cast<std::size_t>(cntTruck)].get()) {
        // The truck goes back up to kDropFrom before it is hidden, so that it has a height to fall
        // from the next time it is shown.
        shown->transform().setPosition({0, kDropFrom, kStageDepth});
        shown->setActive(false);
    }
    // Both counters move together: one runs over all trucks, the other within the gang. With gangs
    // of three, the second truck of level 2 would have cntTruck 4 and tempCnt 2.
    cntTruck += step;
    tempCnt += step;
    dropTruck(kBrowseDrop);
    Log::info(" Next cnt Counter = " + std::to_string(tempCnt));
}

// Handles presses by the button's name. Paths that return early leave the texts alone; the others,
// unknown names included, go on to the refresh at the end.
void TruckSelection::processButtonsUp(std::string buttonName) {
    const std::string& b = buttonName;
    if (b == "btnNext") {
        if (tempCnt == kTrucksPerGang) return;
        browse(+1);
        if (tempCnt == kTrucksPerGang) {
            setActive(trPreviousbtn, true);
            setActive(trNextbtn, false);
        }
    } else if (b == "btnPrev") {
        if (tempCnt == 1) return;
        browse(-1);
        if (tempCnt == 1) {
            setActive(trPreviousbtn, false);
            setActive(trNextbtn, true);
        }
    } else if (b == "TapToUnlock") {
        playSound(sounds::buttonclick);
        // Shown again because an earlier offer without enough cash may have hidden it.
        setActive(trbtnCancel, true);
        setActive(goPopupbg, true);
        if (GameObject* popup = goInAppPopup.get()) UiTween::moveLocal(*popup, {0, 0, 0}, 0.2f);
        const std::string& name = playerTruckData[0];
        setText(tmInAppTitle, name);
        setLocalizedKey(tmInAppTitle, name);
        // The answer is kept in isEnoughCash, since the purchase itself comes later, in doneOk.
        // Cash equal to the price is enough: 500 buys a truck for 500, while 499 does not.
        if (totalCashValue < catalogueInt(playerTruckData[7], "price")) {
            setText(tmInAppMsg, "Ooops!!!\nYou don't have\nenough cash");
            setLocalizedKey(tmInAppMsg, "OpssNotCash");
            if (GameObject* ok = trbtnOk.get()) UiTween::moveLocal(*ok, {0, -177.5f, 0}, 0.2f, {.axes = Axes::Y});
            setActive(trbtnCancel, false);
            isEnoughCash = false;
        } else {
            setText(tmInAppMsg, " You are going to purchase\n" + name + "\nwith " + playerTruckData[7] + " cash");
            // The table's wording of the deal names the truck and its price, in the chosen language.
            setLocalizedKey(tmInAppMsg, "PleaseWait",
                            {{"item", TruckSelectionLocalization::textOr(name, name)}, {"price", playerTruckData[7]}});
            isEnoughCash = true;
        }
    } else if (b == "btnOk" || b == "btnCancel") {
        playSound(sounds::buttonclick);
        // Both buttons close the popup in the same way, and the name passed to the tween decides
        // what follows. The purchase therefore happens when the slide ends, not at the press;
        // without a popup neither method is called.
        if (GameObject* popup = goInAppPopup.get())
            UiTween::moveLocal(*popup, {0, kPopupHiddenY, 0}, 0.2f,
                               {.onComplete = TweenCall::on(*this, b == "btnOk" ? "doneOk" : "doneCancel")});
    } else if (b == "btnFreeCash") {
        Log::info("Free Cash");
        playSound(sounds::buttonclick);
        if (AdmobAds::_instance) AdmobAds::_instance->showVideoAd();
        else Log::error("TRUCKSELECTION: no rewarded video component in the scene; no free cash offered");
    } else if (b == "btnGo") {
        playSound(sounds::buttonclick);
        // The go button is hidden for a locked truck; this stops a press that arrives all the
        // same.
        if (playerTruckData[2] == "yes") return;
        // The menu made the music survive scene loads, so it is destroyed here before the scene
        // changes.
        if (GameObject* music = gameObject().engine().find("bgmusic")) gameObject().engine().destroy(music);
        // Set before the routine starts, so the choice is in place when the next scene loads. A
        // later purchase also takes its ammunition from this truck.
        selectedTruck = static_cast<Truck>(cntTruck);
        startRoutine(gotoScene("GamePlay"));
    } else if (b == "btnBack") {
        playSound(sounds::buttonclick);
        if (GameObject* music = gameObject().engine().find("bgmusic")) gameObject().engine().destroy(music);
        startRoutine(gotoScene("MainMenu"));
    } else if (b == "btnOkStartMessage") {
        playSound(sounds::buttonclick);
        if (GameObject* popup = goStartMessagePopup.get()) UiTween::moveLocal(*popup, {0, kPopupHiddenY, 0}, 0.3f);
        setActive(goPopupbg, false);
        StoredSettings::SetInt(keys::StartMessageTruck, 1);
    }
    // After browsing this loads the new truck's data; after other presses it brings the texts and
    // buttons back in line with the store.
    setPlayerTruckData();
    showTruckData();
}

void TruckSelection::doneCancel() { setActive(goPopupbg, false); }

void TruckSelection::doneOk() {
    setActive(goPopupbg, false);
    // OK on the "not enough cash" message arrives here too and must only close the popup. With no
    // cash at all nothing is sold, whatever the price.
    if (!isEnoughCash || totalCashValue <= 0) return;
    buy();
}

// Takes the price, unlocks the shown truck, then adds ammunition to the stored totals. The price
// comes from purchaseTruckUnlockedValue and the check was made by the caller, so this must be
// reached through doneOk.
void TruckSelection::buy() {
    const int price = purchaseTruckUnlockedValue;
    totalCashValue -= price;
    StoredSettings::AddInt(keys::totalexpense, price);
    CommonFunctions::changeGameDictionary(keys::truckLocked(cntTruck), "no");
    // Keeps the data in memory in step with the lock just changed, without a full reload.
    playerTruckData[2] = "no";
    StoredSettings::AddInt(keys::trucksunlocked, 1);
    setText(tmTotalCash, std::to_string(totalCashValue));
    // Writes the total worked out above rather than a difference: 800 cash and a price of 500
    // store 300, the same number the label shows.
    StoredSettings::SetInt(keys::totalcash, totalCashValue);

    // The ammunition comes from the truck last taken into a run (truck 0 before any), not the one bought.
    const int source = static_cast<int>(selectedTruck);
    strWeapon1 = CommonFunctions::getGameDictionaryData(CommonFunctions::truckKey(source, "weapon1"));
    ammo1 = CommonFunctions::truckInt(source, "ammos1");
    const std::string kind1 = CommonFunctions::weaponKind(strWeapon1);
    if (StoredSettings::HasKey(keys::bullets)) {
        // The result of AddInt goes into the live count, so both agree: 200 stored bullets and 50
        // new ones give 250 in each.
        if (CommonFunctions::isBulletGun(kind1)) totalbullets = StoredSettings::AddInt(keys::bullets, ammo1);
    } else {
        StoredSettings::SetInt(keys::bullets, ammo1);
        totalbullets = ammo1;
    }
    strWeapon2 = CommonFunctions::getGameDictionaryData(CommonFunctions::truckKey(source, "weapon2"));
    if (strWeapon2 != "null") {
        ammo2 = CommonFunctions::truckInt(source, "ammos2");
        const std::string kind2 = CommonFunctions::weaponKind(strWeapon2);
        // The weapon's kind picks the counter: GL grenades, RL rockets, ML missiles. Any other
        // kind leaves the pointer null and adds nothing. A new kind needs a counter here and a
        // matching key from ammoKeyForKind.
        int* total = kind2 == "GL" ? &totalgrenades : kind2 == "RL" ? &totalrockets : kind2 == "ML" ? &totalmissiles : nullptr;
        if (total) {
            const char* key = CommonFunctions::ammoKeyForKind(kind2);
            if (StoredSettings::HasKey(key)) {
                *total = StoredSettings::AddInt(key, ammo2);
            } else {
                StoredSettings::SetInt(key, ammo2);
                *total = ammo2;
            }
        }
    }
    setActive(goLocked, false);
    setActive(trGobtn, true);
    Log::info("TRUCKSELECTION: bought truck " + std::to_string(cntTruck) + " for " + std::to_string(price) + " cash");
}

// The name is taken by value because the routine goes on after the wait, when a string passed by
// reference could be gone.
Routine TruckSelection::gotoScene(std::string scenename) {
    setLocalizedKey(tmLoading, "Loading");
    playSound(sounds::buttonclick);
    co_await wait(0.1f);
    CommonFunctions::ShowLoading(goLoading.get(), nullptr);
    gameObject().engine().loadScene(scenename);
}

void TruckSelection::AddCash(int cash) {
    // Sets the volume from the stored setting, not from what it is at this moment, so a player who
    // switched the sound off stays without it.
    if (AudioSystem* a = AudioSystem::current()) a->setMasterVolume(StoredSettings::GetInt(keys::GameSound) == 1 ? 1.0f : 0.0f);
    // The store is changed first and the total read back from it, so the two cannot drift apart:
    // 250 stored and a reward of 100 show 350.
    StoredSettings::AddInt(keys::totalcash, cash);
    takeStoredCash();
}

}  // namespace gr
