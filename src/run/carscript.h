#pragma once
// The player's monster truck, and the run it drives: the intro drive, forward
// motion in the physics step, tilt steering, the distance count, cash, ammunition
// and power-up pickups, the three timed power-ups and the blinking that ends
// them, damage, and the death that ends the run.
//
// The run-wide statics below are read and written directly by the track
// builder, the cameras, the guns, the enemies and the HUD. The road runs along
// world z and the truck drives toward -z; x is across the road.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class AudioSource;
class Camera;
class Material;
class Renderer;
class TypeRegistry;
using MaterialPtr = std::shared_ptr<Material>;

class carscript : public Component {
public:
    enum class StromStatus { deactive = 0, running = 1, blinking = 2, finished = 3, FOV = 4 };
    enum class HollowStatus { deactive = 0, running = 1, blinking = 2, finished = 3, FOV = 4 };
    enum class JumboStatus { deactive = 0, running = 1, blinking = 2, finished = 3, FOV = 4 };
    enum class sounds {
        bg = 0,
        buttonclick,
        coincollect,
        ammocollect,
        nitro,
        jumbocollect,
        military_CoverMe,
        military_DoOrLeft,
        military_GetDown,
        military_GoGoGo,
        military_TargetAngage,
        military_TheyEverywhere,
        military_letsfight,
        military_alarm,
    };
    static constexpr int kSoundCount = 14;

    // Run-wide state: one set per process, surviving scene loads.
    static inline float carInitialSpeed = 20.0f;   // forward speed, m/s
    static inline float carMaxSpeed = 80.0f;       // cruise speed restored after the storm
    static inline float carPowerSpeed = 150.0f;    // speed while the storm runs
    static inline bool isGameOver = false;
    static inline bool blnPause = false;
    static inline bool isStartingScenario = true;  // the intro drive is playing
    static inline float runDistance = 0.0f;        // whole metres driven in this run
    static inline int collectedPoints = 0;         // cash collected in this run
    static inline float cntPlayerLife = 0.0f;
    static inline bool isTruckCrashed = false;
    static inline StromStatus stromstatus = StromStatus::deactive;
    static inline HollowStatus hollowstatus = HollowStatus::deactive;
    static inline JumboStatus jumbostatus = JumboStatus::deactive;

    // Back to the values a new process starts with (tests; a process runs one set).
    static void resetStatics();
    // True while any power-up is running or blinking: the truck takes no damage.
    static bool anyPowerUpShielding();
    // True while any power-up is running: the guns may not fire.
    static bool anyPowerUpRunning();

    // Set in the scene (the truck template).
    std::vector<ObjectRef> cameraShot;     // objects whose cameras may show the death
    std::vector<ObjectRef> listOfWeapons;  // 0: primary weapon, 1: secondary
    MaterialPtr matHollowbody;             // see-through looks of the hollow power-up
    MaterialPtr matHollowtyre;

    static void registerType(TypeRegistry& registry);

    // Operations (also reached by name)
    void StartBGMusic();
    void CameraShake(GameObject* objCam);
    void StartCameraShaking() { isCameraShaking = true; }
    void StopCameraShaking() { isCameraShaking = false; }
    void StopBlinking();
    void Start_Machinegun();
    void Start_Machinegun_Primary();
    void Start_Machinegun_Seconday();
    Routine StartingScenario();
    void DecreasePlayerLife(float damage);
    void addPoints();
    Routine punchScale();
    Routine DetonatePlayer();
    void ChangeCameraShot();
    void StopCameraShot();

    // The contact rules, by the other object's name and tag (the physics
    // callbacks hand the object over).
    void triggerEntered(GameObject& other);
    void collidedWith(GameObject& other);

    void onCreate() override;
    void onFirstFrame() override;
    void onPhysicsStep() override;
    void onUpdate() override;
    void onTriggerEnter(Collider& other) override;
    void onCollisionEnter(const Collision& collision) override;

    // Read-outs for the report and the tests.
    float life() const { return a; }
    int cashPerPickup() const { return cashValueIncrement; }
    bool blinking() const { return isBlinking; }
    bool cameraShaking() const { return isCameraShaking; }
    float turnScale() const { return turnAngle; }
    double distanceCarried() const { return distanceCarry_; }
    GameObject* stormEffect() const { return goStormEffect.get(); }

private:
    // The marker that started the present stage: the truck's parts can enter its
    // trigger more than once, and each entry would lay one more next marker.
    ObjectId stageMarker_;

    void fillSounds();
    void playSound(sounds s);
    void stopSound(sounds s);
    void collectRenderers();
    void setRenderersVisible(bool visible);
    void startHollowLook();
    void setLightFlicker(bool on);
    void applyBlinking(float dt);
    void endBlinkingIfDue();
    void updateStorm(float dt);
    void updateHollow(float dt);
    void updateJumbo(float dt);
    void pickUpPower(GameObject& power);
    void pickUpAmmo(GameObject& ammo);
    void setWheelsMaterial(const MaterialPtr& m);

    // Driving
    float roadBoundary = 6.5f;
    float carTurnAngle = 40.0f;
    float turnAngle = 40.0f;
    float translation = 0.0f;
    float fWheelSpeed = 50.0f;
    glm::vec3 lastPosition{0.0f};
    double distanceCarry_ = 0.0;  // the part of a metre driven but not yet counted
    bool isCameraShaking = false;

    // Blinking after a power-up
    bool isBlinking = false;
    float BlinkingStartTime = 0.0f;
    float BlinkingEndTime = 3.0f;
    float flickerReset = 0.0f;
    std::vector<Renderer*> carRenderers;  // taken on the first frame; they live as long as the truck

    // Power-up timers
    float fStromPowerStartTimer = 0.0f, fStromPowerEndTimer = 12.0f;
    float fHollowPowerStartTimer = 0.0f, fHollowPowerEndTimer = 12.0f;
    float fJumboPowerStartTimer = 0.0f, fJumboPowerEndTimer = 12.0f;
    MaterialPtr matTempBody, matTempTyre;

    // Pickups and life
    float a = 1.0f;  // life of this run; every truck dies when its damage adds up to 1
    int cashValueIncrement = 20;
    int cashValue = 0;
    int achievementCash = 0;

    // Found at creation and on the first frame
    ObjectRef goWheelFL, goWheelFR, goWheelRL, goWheelRR;
    ObjectRef goTruckBody;
    ObjectRef goStromPower;
    ObjectRef goStormEffect;
    ObjectRef camMain;     // "Main Camera"
    ObjectRef mainCamera;  // the scene's main camera (tagged MainCamera)
    ObjectRef objGamePlayUI;
    ObjectRef objLight;
    ObjectRef playerExplosion;
    std::array<AudioSource*, kSoundCount> arrSounds{};
};

constexpr auto enumMembers(carscript::StromStatus*) {
    return std::array{EnumMember{"deactive", 0}, EnumMember{"running", 1}, EnumMember{"blinking", 2},
                      EnumMember{"finished", 3}, EnumMember{"FOV", 4}};
}
constexpr auto enumMembers(carscript::HollowStatus*) { return enumMembers(static_cast<carscript::StromStatus*>(nullptr)); }
constexpr auto enumMembers(carscript::JumboStatus*) { return enumMembers(static_cast<carscript::StromStatus*>(nullptr)); }
constexpr auto enumMembers(carscript::sounds*) {
    return std::array{EnumMember{"bg", 0},
                      EnumMember{"buttonclick", 1},
                      EnumMember{"coincollect", 2},
                      EnumMember{"ammocollect", 3},
                      EnumMember{"nitro", 4},
                      EnumMember{"jumbocollect", 5},
                      EnumMember{"military_CoverMe", 6},
                      EnumMember{"military_DoOrLeft", 7},
                      EnumMember{"military_GetDown", 8},
                      EnumMember{"military_GoGoGo", 9},
                      EnumMember{"military_TargetAngage", 10},
                      EnumMember{"military_TheyEverywhere", 11},
                      EnumMember{"military_letsfight", 12},
                      EnumMember{"military_alarm", 13}};
}

}  // namespace gr
