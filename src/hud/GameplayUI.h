#pragma once
// The run's HUD and flow: distance, cash, life bar and ammunition counters;
// the fire buttons that fit the selected truck; the reload indicators; the
// pause menu; the ammunition shop; the game-over sequence (camera, panel,
// score report, interstitial); and leaving the run for a restart or the main
// menu. It sits on "scriptObject" beside the track builder and keeps each
// weapon's ammunition in stored settings between runs.
//
// The right side is the primary weapon ("playertruck/Weapon_Primary", a
// bullet gun), the left side the secondary one ("playertruck/Weapon_Secondary").
// Guns are read through GunAmmo; the fire buttons are 3D objects under the
// scene root "FireButtons" (found by name, tolerated when absent).

#include <string>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/render/Material.h"
#include "run/RunHud.h"

namespace gr {

class AudioSource;
class Camera;
class GunAmmo;
class TypeRegistry;
class UiImage;
class UiText;

class GameplayUI : public Component, public RunHud {
public:
    static inline GameplayUI* _instance = nullptr;

    static constexpr float kSlideTime = 0.2f;          // indicators and popups slide in and out this fast
    static constexpr float kHiddenIndicatorX = 900.0f; // local x of an indicator off screen
    static constexpr float kHiddenPopupY = -700.0f;    // local y of a popup off screen
    static constexpr float kMetresToMiles = 0.0005399568f;  // 1 / 1852: the distance in nautical miles
    static constexpr float kGameOverPanelDelay = 2.0f; // game time between the last hit and the panel

    static void registerType(TypeRegistry& registry);

    // Widgets (scene) -----------------------------------------------------
    ObjectRef trBulletRight, trBulletLeft, trGrnadeLeft, trRocketLeft, trMissileLeft;  // found under "FireButtons"
    ObjectRef trPause;
    MaterialPtr matMGBullet, matSGBullet, matTGBullet;
    ComponentRef<UiImage> img_fill;
    ComponentRef<UiText> tmDistance, tmCash, tmRightAmmos, tmLeftAmmos, tmLoading;
    ObjectRef goLoading;
    ComponentRef<UiText> tmGameOverDistance, tmGameOverCash;
    ObjectRef trCamMain;
    ComponentRef<Camera> camGUI;
    ObjectRef goGameGUI, goGameOverObjects;
    ObjectRef goReloadRight, goReloadLeft;
    ObjectRef goPopupPause, goPopupbg;
    ObjectRef goPopupbullets, goPopupgrenades, goPopuprockets, goPopupmissiles, goPopupInApp;
    ComponentRef<UiText> tmInAppTitle, tmInAppMsg;

    // State ---------------------------------------------------------------
    std::string strWeapon1, strWeapon2 = "null";
    ObjectRef trWeapon1, trWeapon2;
    ObjectRef trPlayerTruck;
    int NoOfWeapons = 1;
    float lifebarDivider = 0.0f;
    float dispMiles = 0.0f;
    bool btnLeftClicked = false;
    int rightsideAmmos = 0, leftsideAmmos = 0;
    ComponentRef<AudioSource> asbuttonclick;
    int showReloadPrimaryAfter = 20;
    int showReloadSecondaryAfter = 5;
    float reloadPosition = 420.0f;

    // Shop
    int totalcash = 0;
    std::string purchasedAmmoname;
    int purchasedAmmoNumbers = 0;
    int purchasedCashValue = 0;
    bool isEnoughCash = false;

    // Operations ----------------------------------------------------------
    void btnClick(std::string str);
    void LifebarMinus(float damage);
    void UpdateBulletCounter();
    void BulletCounterRight();
    void BulletCounterLeft();
    void Start_Machinegun_Right();
    void Start_Machinegun_Left();
    void SetAmmo(std::string ammoName);
    void CheckReload();
    void blinkon();
    void closePopup(GameObject* goPopup);
    void donePause();
    void WaitcallLoading();
    Routine WaitForGameOver();
    Routine MainMenu();
    Routine Restart();

    void OpenPopupAmmo(int ammoNumbers, const std::string& ammoName, GameObject* goPopup, int deductCash);
    void doneOk();
    void doneCancel() {}

    // RunHud: the truck shows the HUD group after its start sequence.
    void showInRunControls() override;
    // The guns start the run with what the HUD loaded for their side.
    bool loadedAmmos(bool right, int& out) const override {
        out = right ? rightsideAmmos : leftsideAmmos;
        return true;
    }

    // What the report shows of the popups and panels.
    bool popupShown(const GameObject* popup) const;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFirstFrame() override;
    void onUpdate() override;

private:
    struct Side;
    GunAmmo* gunOn(const char* mount) const;
    void refreshSide(bool left, bool afterShot);
    void slideIndicator(GameObject* indicator, float x, bool blinkAfter);
    void fadeIndicatorsIn(float time);
    void openShop(GameObject* popup);
    void pauseGameAudio();
    void resumeGameAudio();
    void clickSound();
    void setLoadingCaption();
    Routine leaveFor(const char* scene);
    GameObject* findFireButton(const char* name);
};

}  // namespace gr
