#pragma once
// The main menu, the hub every scene returns to: it writes the first-start
// defaults of the player's progress, shows the cash, offers the four game
// levels (each leads to the truck selection), the settings popup with sound
// and language, the leaderboard, the first-start message and the story.
// Every button calls btnClick with its own name.

#include <array>
#include <string>

#include "data/RunSelection.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/render/Sprite.h"

namespace gr {

class AudioSource;
class TypeRegistry;
class UiImage;
class UiText;

class MainMenuUI : public Component, public MainMenuUIState {
public:
    enum class sounds { bg = 0, buttonclick = 1, swipe = 2 };

    static constexpr int totalTrucks = 12;
    static constexpr float kPopupMove = 0.2f;
    static constexpr float kPopupHiddenY = -600.0f;
    static constexpr float kStartMessageY = 0.2f;

    static void registerType(TypeRegistry& registry);

    // Scene-set
    ComponentRef<UiText> tmTotalCashValue;
    ComponentRef<UiImage> img_Sound;
    SpritePtr img_SoundOn, img_SoundOff;
    ObjectRef goPopupbg, goStartMessagePopup, goPopupSetting, goLoading;
    ComponentRef<UiText> tmLoading;

    // State
    ObjectRef goMainMenu;
    std::array<AudioSource*, 3> arrSounds{};
    bool blnSound = true;
    ObjectRef achievementBox;

    void btnClick(std::string str);
    void WaitcallLoading();
    Routine GoTruckSelection();
    Routine GoStoryScene();

    void onCreate() override;
    void onFirstFrame() override;
    void onUpdate() override;

private:
    void playSound(sounds s);
    void setLoadingKey();
    void chooseLevel(GameLevel level);
    void applySound(bool on);
};

}  // namespace gr
