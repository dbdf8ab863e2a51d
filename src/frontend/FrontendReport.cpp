/*
 * Collects a snapshot of the front end as JSON and puts it under "frontend" in the report. Values
 * that need no scene object, such as the chosen level, truck and aspect ratio, come first; then
 * the active objects are checked for the known components, and one that is found adds its own
 * section. Which sections appear therefore depends on the scene on screen, and a reader of the
 * report has to accept missing keys.
 */
#include "frontend/FrontendReport.h"

#include "frontend/FadeSplash.h"
#include "frontend/MainMenuUI.h"
#include "frontend/TruckSelection.h"
#include "frontend/story_0.h"
#include "frontend/story_1.h"
#include "localization/MenuText.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiText.h"
#include "platform/video/FullScreenMovie.h"
#include "platform/window/Screen.h"

namespace gr {

namespace {

// A popup is open when it is active and has come to rest at (or near) its open place.
bool popupOpen(const ObjectRef& popup) {
    // Popups slide along y, and the menu parks its closed ones at -600. The limit of -1 leaves
    // room for a rest place slightly off zero: the menu's start message at 0.2 counts as open, and
    // so does a popup within the last unit of its way up.
    GameObject* p = popup.get();
    return p && p->activeInHierarchy() && p->transform().localPosition().y > -1.0f;
}

std::string textOf(const ComponentRef<UiText>& t) {
    // An unset reference reads as an empty text, so the report cannot tell it from a widget that
    // shows nothing.
    const UiText* text = t.get();
    return text ? text->text() : std::string();
}

}  // namespace

void writeFrontendReport(Engine& engine, nlohmann::json& report) {
    using nlohmann::json;
    // Built apart and moved into the report at the end, so a "frontend" section that is already
    // there is replaced as a whole.
    json f = json::object();
    // Enums go out as plain integers, so reordering GameLevel or Truck changes the meaning of
    // these numbers.
    f["gamelevel"] = static_cast<int>(MainMenuUIState::gamelevel);
    f["InitialCashValue"] = MainMenuUIState::InitialCashValue;
    f["selectedTruck"] = static_cast<int>(TruckSelectionState::selectedTruck);
    f["aspect"] = Screen::aspect();
    if (AudioSystem* a = AudioSystem::current()) f["masterVolume"] = a->masterVolume();
    // The movie section needs the object, its component and a decoder, because width and height
    // are asked from the decoder. If one of them is missing the key is left out.
    if (GameObject* m = engine.findIfPresent("FullScreenMovie"))
        if (auto* movie = m->getComponent<FullScreenMovie>(); movie && movie->decoder())
            f["movie"] = {{"position", movie->position()}, {"framesShown", movie->framesShown()},
                          {"width", movie->decoder()->width()}, {"height", movie->decoder()->height()}};

    engine.forEachObject([&](GameObject& o) {
        // Objects being destroyed and inactive ones are passed over, which keeps a screen on its
        // way out from being reported as the present one.
        if (o.isDestroying() || !o.activeInHierarchy()) return;
        // The key is fixed, so if two active objects carry this component the one visited last
        // wins.
        if (auto* menu = o.getComponent<MainMenuUI>()) {
            f["mainMenu"] = {{"blnSound", menu->blnSound},
                             {"totalCash", textOf(menu->tmTotalCashValue)},
                             {"popupBackground", menu->goPopupbg && menu->goPopupbg->activeInHierarchy()},
                             {"startMessageShown", popupOpen(menu->goStartMessagePopup)},
                             {"settingsShown", popupOpen(menu->goPopupSetting)},
                             {"loadingShown", menu->goLoading && menu->goLoading->activeInHierarchy()},
                             {"loadingText", textOf(menu->tmLoading)}};
        }
        // The menu's localized texts by key, as they read now.
        if (auto* t = o.getComponent<MenuText>(); t && !t->key.empty())
            if (const UiText* w = t->widget()) f["menuTexts"][t->key] = w->text();
        if (auto* ts = o.getComponent<TruckSelection>()) {
            json texts = {{"truckName", textOf(ts->tmTruckName)},     {"resistance", textOf(ts->tmResistance)},
                          {"weapon1", textOf(ts->tmWeapon1)},         {"weapon2", textOf(ts->tmWeapon2)},
                          {"ammos1", textOf(ts->tmAmmos1)},           {"ammos2", textOf(ts->tmAmmos2)},
                          {"ammo2Label", textOf(ts->txt_ammo2)},      {"unlockValue", textOf(ts->tmUnlockValue)},
                          {"totalCash", textOf(ts->tmTotalCash)},     {"inAppTitle", textOf(ts->tmInAppTitle)},
                          {"inAppMessage", textOf(ts->tmInAppMsg)},   {"loading", textOf(ts->tmLoading)}};
            // cntTruck is the index into all trucks, while tempCnt is the place within the gang,
            // counted from 1. Object references are tested before use, so an unset button reads as
            // not shown.
            f["truckSelection"] = {
                {"cntTruck", ts->cntTruck},
                {"tempCnt", ts->tempCnt},
                {"totalCashValue", ts->totalCashValue},
                {"purchaseTruckUnlockedValue", ts->purchaseTruckUnlockedValue},
                {"isEnoughCash", ts->isEnoughCash},
                {"playerTruckData", ts->playerTruckData},
                {"locked", ts->goLocked && ts->goLocked->activeInHierarchy()},
                {"nextButton", ts->trNextbtn && ts->trNextbtn->activeInHierarchy()},
                {"previousButton", ts->trPreviousbtn && ts->trPreviousbtn->activeInHierarchy()},
                {"goButton", ts->trGobtn && ts->trGobtn->activeInHierarchy()},
                {"okButton", ts->trbtnOk && ts->trbtnOk->activeInHierarchy()},
                {"cancelButton", ts->trbtnCancel && ts->trbtnCancel->activeInHierarchy()},
                {"popupBackground", ts->goPopupbg && ts->goPopupbg->activeInHierarchy()},
                {"startMessageShown", popupOpen(ts->goStartMessagePopup)},
                {"purchaseShown", popupOpen(ts->goInAppPopup)},
                {"loadingShown", ts->goLoading && ts->goLoading->activeInHierarchy()},
                {"texts", texts}};
        }
        if (auto* story = o.getComponent<story_1>())
            f["story"] = {{"isLoading", story->isLoading}, {"linesSpoken", story->linesSpoken()},
                          {"explosions", story->explosions()}, {"blnStop", story_0::blnStop}};
        if (auto* splash = o.getComponent<FadeSplash>()) {
            // This is null when the scene has not set that picture; pictureObject is then empty
            // while picture still names the field that was wanted.
            GameObject* chosen = splash->chosen();
            f["splash"] = {{"picture", FadeSplash::pictureName(FadeSplash::choose(Screen::aspect()))},
                           {"pictureObject", chosen ? chosen->name() : ""}};
        }
    });
    report["frontend"] = std::move(f);
}

}  // namespace gr
