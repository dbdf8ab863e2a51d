#pragma once
// The story intro's script: after the opening fade the truck rolls up, truck
// and soldier trade eight lines with close-up cameras, the truck opens fire,
// three explosions go off, the end screen fades in and the main menu follows.
// A tap anywhere skips to the main menu; a story already seen ("StoryPlayed"
// 1) goes there at once. Sits on the full-screen overlay that fades out at the start.

#include <array>

#include "platform/core/ObjectRef.h"
#include "platform/ui/OverlayComponent.h"
#include "platform/ui/TextStyle.h"

namespace gr {

class Camera;
class TextMesh;
class TypeRegistry;

class story_1 : public OverlayComponent {
public:
    static constexpr float kOpeningFade = 2.5f;
    static constexpr float kMuzzleFlashRate = 0.1f;
    static constexpr const char* kExplosion = "prefabs/Effects/explosions/Explosion 15";
    static constexpr const char* kSkipLabel = "Tap To Skip";

    // The dialogue, in order: soldier, truck, soldier, ...
    static const std::array<const char*, 8> kLines;

    static void registerType(TypeRegistry& registry);

    ObjectRef goTextMeshTruck;
    ObjectRef goTextMeshSoldier;
    ObjectRef camTruck;
    ObjectRef camSoldier;
    ObjectRef goTruck;
    ObjectRef goSoldier;
    ObjectRef muzzleFlash;   // scene: the truck gun's flash (its renderer blinks)
    TextStyle txtStyle;      // scene: the skip label's style
    bool isLoading = false;
    ObjectRef goEndScreen;   // scene: faded in at the end

    void onCreate() override;
    void onFirstFrame() override;
    void onOverlay(Overlay& overlay) override;
    void done();
    void MuzzleFlash();
    Routine MonsterTruck();

    int linesSpoken() const { return linesSpoken_; }
    int explosions() const { return explosions_; }

private:
    void soldierSpeaks(int line, bool slideTruckText);
    void truckSpeaks(int line, bool moveAtOnce);
    void explosion();
    void goToMenu();
    void setCamera(ObjectRef& cam, bool on);
    void setTextRenderer(ObjectRef& text, bool on);
    void say(ObjectRef& text, int line);
    void slideText(ObjectRef& text, float x, float seconds);

    int linesSpoken_ = 0;
    int explosions_ = 0;
};

}  // namespace gr
