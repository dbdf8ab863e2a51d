/*
 * Runs the main menu: it fills in missing progress values, then turns button names into level
 * choices, popups, sound, language and scene changes. onCreate settles the stored data, and
 * onFirstFrame finds the sounds and applies the stored sound setting. Presses arrive in btnClick,
 * which acts at once or starts a routine by name. gamelevel and InitialCashValue are shared state
 * that the truck selection reads when it starts, so both must be set before that scene loads.
 */
#include "frontend/MainMenuUI.h"

#include "data/CommonFunctions.h"
#include "data/StoredKeys.h"
#include "data/StoredSettings.h"
#include "localization/MainMenuLocalization.h"
#include "localization/MenuText.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformInfo.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/render/RenderFields.h"
#include "platform/tween/UiTween.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "platform/window/Screen.h"

namespace gr {

void MainMenuUI::registerType(TypeRegistry& registry) {
    // These strings are used at run time: invoke and startRoutine find WaitcallLoading,
    // GoTruckSelection and GoStoryScene by them, the last also from StoryButton. A rename has to
    // change both sides.
    registry.add<MainMenuUI>("MainMenuUI")
        .field("tmTotalCashValue", &MainMenuUI::tmTotalCashValue)
        .field("img_Sound", &MainMenuUI::img_Sound)
        .field("img_SoundOn", &MainMenuUI::img_SoundOn)
        .field("img_SoundOff", &MainMenuUI::img_SoundOff)
        .field("goPopupbg", &MainMenuUI::goPopupbg)
        .field("goStartMessagePopup", &MainMenuUI::goStartMessagePopup)
        .field("goPopupSetting", &MainMenuUI::goPopupSetting)
        .field("goLoading", &MainMenuUI::goLoading)
        .field("tmLoading", &MainMenuUI::tmLoading)
        .method("btnClick", &MainMenuUI::btnClick)
        .method("WaitcallLoading", &MainMenuUI::WaitcallLoading)
        .routine("GoTruckSelection", &MainMenuUI::GoTruckSelection)
        .routine("GoStoryScene", &MainMenuUI::GoStoryScene);
}

namespace {

void setActive(ObjectRef& o, bool on) {
    if (GameObject* g = o.get()) g->setActive(on);
}

// The localization component sits on the same object as the text. The result is null when either
// is missing, and the callers then leave the text as it is.
MenuText* loadingText(ComponentRef<UiText>& t) {
    UiText* text = t.get();
    return text ? text->gameObject().getComponent<MenuText>() : nullptr;
}

}  // namespace

void MainMenuUI::playSound(sounds s) {
    // A sound that was not found is null in arrSounds and is skipped silently.
    if (AudioSource* a = arrSounds[static_cast<std::size_t>(s)]) a->play();
}

void MainMenuUI::onCreate() {
    Screen::setAutorotatePortrait(false, false);
    // First start: the statistics, all at once; "longestfight" missing is the only test.
    if (!StoredSettings::HasKey(keys::longestfight)) keys::writeFirstStartStatistics();
    goMainMenu = gameObject().engine().find("MainMenu");
    if (StoredSettings::HasKey(keys::totalcash)) {
        // A stored amount replaces InitialCashValue; without one, its present value becomes the
        // first stored amount. On both paths the variable, the label and the store agree
        // afterwards.
        InitialCashValue = StoredSettings::GetInt(keys::totalcash);
        if (UiText* t = tmTotalCashValue.get()) t->setText(std::to_string(InitialCashValue));
    } else {
        if (UiText* t = tmTotalCashValue.get()) t->setText(std::to_string(InitialCashValue));
        StoredSettings::SetInt(keys::totalcash, InitialCashValue);
    }
    // A lock entry is written only when there is none, so trucks already bought stay unlocked. On
    // an empty store truck 0 gets "no" and trucks 1 to 11 get "yes".
    for (int n = 0; n < totalTrucks; ++n) {
        const std::string key = keys::truckLocked(n);
        if (!StoredSettings::HasKey(key)) CommonFunctions::changeGameDictionary(key, n == 0 ? "no" : "yes");
    }
    if (!StoredSettings::HasKey(keys::gameLevel)) StoredSettings::SetInt(keys::gameLevel, 1);
}

void MainMenuUI::onFirstFrame() {
    Engine& engine = gameObject().engine();
    // Objects after this one in the scene are not active yet while it is created.
    if (!goMainMenu) goMainMenu = engine.find("MainMenu");
    CommonFunctions::initAds();
    achievementBox = engine.find("achievement_box");
    // The order must match the sounds enum (bg 0, buttonclick 1, swipe 2), because playSound uses
    // the enum value as the index.
    static constexpr const char* kSounds[3] = {"bgmusic", "sounds/buttonclick", "sounds/swipe"};
    for (int i = 0; i < 3; ++i) {
        GameObject* s = engine.find(kSounds[i]);
        arrSounds[static_cast<std::size_t>(i)] = s ? s->getComponent<AudioSource>() : nullptr;
    }
    if (AudioSource* music = arrSounds[0]) {
        // The check keeps music that is already running from being started a second time.
        if (!music->isPlaying()) music->play();
        engine.dontDestroyOnLoad(&music->gameObject());  // it follows the player into the truck selection
    }
    if (!StoredSettings::HasKey(keys::GameSound)) StoredSettings::SetInt(keys::GameSound, 1);
    // Only a missing setting is written, as 1 for on; any stored value other than 1 means off.
    applySound(StoredSettings::GetInt(keys::GameSound) == 1);
    if (!StoredSettings::HasKey(keys::StartMessage)) {
        setActive(goPopupbg, true);
        if (GameObject* popup = goStartMessagePopup.get()) {
            // x and z keep the scene's values, so the popup moves only in y.
            glm::vec3 p = popup->transform().localPosition();
            UiTween::moveLocal(*popup, {p.x, kStartMessageY, p.z}, 1.0f, {.ease = EaseType::spring});
        }
    }
    invoke("WaitcallLoading", 0.5f);
    CommonFunctions::AuthenticateLocalUser();
}

void MainMenuUI::applySound(bool on) {
    // The flag, the icon and the master volume change together here. Storing the setting is left
    // to the caller: btnSound does it, the start of the scene does not.
    blnSound = on;
    if (UiImage* img = img_Sound.get()) img->setSprite(on ? img_SoundOn : img_SoundOff);
    if (AudioSystem* a = AudioSystem::current()) a->setMasterVolume(on ? 1.0f : 0.0f);
}

void MainMenuUI::onUpdate() {
    // Static, so the key names are looked up once and not on each frame.
    static const KeyCode escape = Input::keyFromName("Escape");
    static const KeyCode x = Input::keyFromName("X");
    const Input& in = Input::get();
    GameObject* menu = goMainMenu.get();
    if (in.key(escape) && menu && menu->activeInHierarchy()) gameObject().engine().requestQuit();
    // The development reset wipes a player's progress: only in a development build or with --dev-keys.
    if (PlatformInfo::devKeys() && in.keyDown(x)) {
        Log::info("DeleteAll");
        StoredSettings::DeleteAll();
    }
}

// Run by both routines before ShowLoading, so the text is already in the chosen language when the
// loading screen comes up.
void MainMenuUI::setLoadingKey() {
    if (MenuText* t = loadingText(tmLoading)) {
        t->key = "Loading";
        t->getKey = "Loading";
        t->refresh();
    }
}

// Runs half a second after the first frame, through invoke. The widget is handed to the
// localization component before the refresh, so that the refresh has this text to work on.
void MainMenuUI::WaitcallLoading() {
    UiText* text = tmLoading.get();
    if (MenuText* t = loadingText(tmLoading)) {
        t->txt_key.set(text);
        t->key = "Loading";
        t->refresh();
    }
}

void MainMenuUI::chooseLevel(GameLevel level) {
    // The shared value serves the next scene and the stored one outlives the program. Both are set
    // before the routine starts: btnPro, for example, leaves Level3_Bandit in both places.
    gamelevel = level;
    StoredSettings::SetInt(keys::gameLevel, static_cast<int>(level));
    startRoutine("GoTruckSelection");
}

// Buttons are told apart by name alone, so the names in the scene must match these strings
// exactly. An unknown name plays the click, is logged and does nothing else.
void MainMenuUI::btnClick(std::string str) {
    playSound(sounds::buttonclick);
    Log::info("btn Name = " + str);
    if (str == "btnBeginner") {
        chooseLevel(GameLevel::Level1_Mafia);
    } else if (str == "btnAma") {
        chooseLevel(GameLevel::Level2_Mobster);
    } else if (str == "btnPro") {
        chooseLevel(GameLevel::Level3_Bandit);
    } else if (str == "btnMaster") {
        chooseLevel(GameLevel::Level4_Robber);
    } else if (str == "btnSetting") {
        setActive(goPopupbg, true);
        // Opening and closing only slide the popup between y 0 and y -600; it is not deactivated
        // here, unlike the background.
        if (GameObject* p = goPopupSetting.get()) UiTween::moveLocal(*p, {0, 0, 0}, kPopupMove);
    } else if (str == "btnSettingBack") {
        setActive(goPopupbg, false);
        if (GameObject* p = goPopupSetting.get()) UiTween::moveLocal(*p, {0, kPopupHiddenY, 0}, kPopupMove);
    } else if (str == "btnSound") {
        Log::info("Sound");
        applySound(!blnSound);
        // applySound has already flipped blnSound, so this stores the new state.
        StoredSettings::SetInt(keys::GameSound, blnSound ? 1 : 0);
    } else if (str == "btnEng" || str == "btnChi") {
        if (MainMenuLocalization* holder = MainMenuLocalization::_instance)
            holder->LoadLocalizedText(str == "btnEng" ? "English" : "Chinese");
        else
            Log::error("MAINMENU: no table holder in the scene; the language stays as it is");
    } else if (str == "btnOkStartMessage") {
        setActive(goPopupbg, false);
        if (GameObject* p = goStartMessagePopup.get()) UiTween::moveLocal(*p, {0, kPopupHiddenY, 0}, kPopupMove);
        // onFirstFrame tests only whether this key exists, so its presence, not its value, keeps
        // the message away.
        StoredSettings::SetInt(keys::StartMessage, 1);
        StoredSettings::Flush();
    } else if (str == "btnGamecenter") {
        Log::info("LD");
        CommonFunctions::ShowLeaderboard();
    }
}

Routine MainMenuUI::GoTruckSelection() {
    setLoadingKey();
    playSound(sounds::buttonclick);
    co_await wait(0.1f);
    Engine& engine = gameObject().engine();
    CommonFunctions::ShowLoading(goLoading.get(), engine.find("MainMenu/LevelSelection"));
    engine.loadScene("TruckSelection");
}

Routine MainMenuUI::GoStoryScene() {
    playSound(sounds::buttonclick);
    setLoadingKey();
    co_await wait(0.1f);
    Engine& engine = gameObject().engine();
    CommonFunctions::ShowLoading(goLoading.get(), engine.find("MainMenu/LevelSelection"));
    // onFirstFrame made the music survive scene loads, so it has to be destroyed by hand or it
    // would play on into the story.
    if (GameObject* music = engine.find("bgmusic")) engine.destroy(music);
    co_await wait(0.5f);
    // Removed before the load, so that the story scene finds no mark of an earlier playing.
    StoredSettings::DeleteKey(keys::StoryPlayed);
    engine.loadScene("Story");
}

}  // namespace gr
