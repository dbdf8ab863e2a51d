#pragma once
// The truck selection: browse the three trucks of the chosen level's gang on
// the cylinder stage, buy a locked one with earned cash, watch a rewarded
// video for free cash, and start a run with the shown truck (its index goes
// to the run in selectedTruck). Every button calls processButtonsUp with its name.

#include <array>
#include <string>
#include <vector>

#include "data/RunSelection.h"
#include "localization/TextArgs.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class AudioSource;
class TypeRegistry;
class UiText;

class TruckSelection : public Component, public TruckSelectionState {
public:
    enum class sounds { buttonclick = 0, truckfall = 1 };

    static constexpr float kDropFrom = 35.0f;        // height a truck falls from onto the stage
    static constexpr float kStageHeight = -18.0f;    // the stage's top
    static constexpr float kStageDepth = 70.0f;      // the stage's distance from the camera
    static constexpr float kFirstDrop = 0.1f;        // seconds: the first truck is there almost at once
    static constexpr float kBrowseDrop = 0.25f;
    static constexpr float kPopupHiddenY = -1200.0f;
    static constexpr int kTrucksPerGang = 3;
    // The first truck of a level's gang (its trucks are that one and the next two); -1 for a level without trucks.
    static int firstTruckOf(int level);
    // Whether the truck is one of the level's gang (false for a level without trucks).
    static bool ofGang(int truck, int level);
    static constexpr const char* kRing = "Prefabs/Effects/cylinder/magic_ring_04";

    static inline TruckSelection* _instance = nullptr;

    static void registerType(TypeRegistry& registry);

    // Scene-set
    std::vector<ObjectRef> trTrucks;  // its length; filled from the stage's children
    ComponentRef<UiText> tmTruckName, tmResistance, tmWeapon1, tmWeapon2, tmAmmos1, tmAmmos2, txt_ammo2, tmUnlockValue,
        tmTotalCash;
    ObjectRef trNextbtn, trPreviousbtn, trGobtn;
    ObjectRef goInAppPopup;
    ComponentRef<UiText> tmInAppTitle, tmInAppMsg;
    ObjectRef goStartMessagePopup, goPopupbg, goLoading;
    ComponentRef<UiText> tmLoading;

    // State
    int cntTruck = 0;
    int tempCnt = 1;
    std::vector<std::string> playerTruckData;
    int totalCashValue = 0;
    int purchaseTruckUnlockedValue = 0;
    bool isEnoughCash = false;
    std::array<AudioSource*, 2> arrSounds{};
    ObjectRef goLocked;
    ObjectRef trbtnOk, trbtnCancel;
    ObjectRef achievementBox;
    std::string strWeapon1, strWeapon2;
    int ammo1 = 0, ammo2 = 0;
    int totalbullets = 0, totalgrenades = 0, totalrockets = 0, totalmissiles = 0;

    void processButtonsUp(std::string buttonName);
    void WaitcallLoading();
    Routine gotoScene(std::string scenename);
    void AddCash(int cash);
    void done();
    void doneOk();
    void doneCancel();

    // Reads the shown truck's catalogue fields (the stored locked flag wins).
    void setPlayerTruckData();
    // Writes them into the texts and shows or hides the lock and the go button.
    void showTruckData();
    // The working total takes the stored cash and shows it (after a rewarded video).
    void takeStoredCash();

    void onCreate() override;
    void onFirstFrame() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void playSound(sounds s);
    void setText(ComponentRef<UiText>& text, const std::string& value);
    // Sets the text's key (and the values its wording names) and refreshes it.
    void setLocalizedKey(ComponentRef<UiText>& text, const std::string& key, TextArgs args = {});
    void dropTruck(float seconds);
    void browse(int step);
    void buy();

    std::string ammo2Label_, ammo2Key_;  // the second ammunition's label as authored: back when a truck has one
};

}  // namespace gr
