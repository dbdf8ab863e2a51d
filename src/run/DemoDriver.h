#pragma once
// Demo mode (--bot): the game drives the run by itself, through the same tilt
// input a player gives. Every frame it looks at what lies ahead on the road,
// picks the lane across the road that keeps clear of obstacles and enemies and
// reaches pickups, and tilts toward it, inside the band in which the truck
// steers. It lines a gun up with the enemies it can destroy and, when the
// shot's path (the truck's heading) crosses one in range ahead, taps that gun's
// fire button through the touch dispatcher, like a finger (no shot leaves while
// no button is shown): the launcher first, while it has rounds, else as many
// bullet bursts as the enemy still takes. Enemy shots coming down the road are
// hazards it swerves from. Without --bot it does nothing, so the
// Gameplay scene always carries it. It is the start of the soak test and of
// the attract screen.

#include <array>
#include <optional>

#include <glm/vec2.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class Collider;
class GameObject;
class GameObjectPool;
class TypeRegistry;

class DemoDriver : public Component {
public:
    static constexpr float kLookAhead = 180.0f;     // metres of road ahead the bot plans over
    static constexpr float kLaneStep = 0.25f;       // candidate lanes across the road
    static constexpr int kLanes = 53;               // -6.5 .. 6.5 in 0.25 m steps
    static constexpr float kTruckHalfWidth = 1.9f;  // the truck's half width (1.5 m) plus room for its yaw
    static constexpr float kComfort = 0.8f;         // wanted room on each side beyond that
    static constexpr float kMaxTilt = 0.55f;        // under 0.6, where the truck stops steering
    static constexpr float kMinTilt = 0.06f;        // over 0.05, under which it ignores the tilt
    static constexpr float kFireRange = 190.0f;     // an enemy this close ahead is fired at (before its guns start, 100 m out)
    static constexpr float kMinFireRange = 30.0f;   // nearer, its wreck would land in the truck's way
    static constexpr float kDodgeRange = 70.0f;     // an enemy nearer than this is dodged; farther, aimed at
    static constexpr float kAimTolerance = 1.2f;    // metres between the shot's path and the enemy's middle (its box is 2.6 wide)
    static constexpr float kShotSpeed = 250.0f;     // m/s, about a pushed projectile's: when the shots sent should have landed
    static constexpr float kLandingSlack = 0.25f;   // seconds more before an enemy that still stands is fired at again
    static constexpr int kMaxTracked = 8;           // enemies with shots on the way, remembered at once
    static constexpr int kBotFinger = 11;           // a finger id no player touch uses
    static constexpr std::size_t kMaxSolids = 256;  // colliders of the hazards ahead considered per frame
    static constexpr double kButtonRefresh = 0.5;    // seconds between looking the fire buttons up again (a walk of the UI)

    static void registerType(TypeRegistry& registry);

    void onFirstFrame() override;
    void onUpdate() override;

    // The lane (x) the bot is heading for, for tests and the report.
    float targetX() const { return targetX_; }

private:
    struct Span {
        float x0, x1;  // across the road
        float z;       // nearest edge along the road (toward the truck)
    };
    void gatherHazards(GameObjectPool* pool, float truckZ, float range, bool withWrecks);
    void addTargets(GameObjectPool* pool, float truckZ, std::array<float, kLanes>& score);
    void addPickups(GameObjectPool* pool, float truckZ, float weight, std::array<float, kLanes>& score);
    float chooseLane(float truckX, float truckZ, float speed);
    void steerToward(float truckX, float speed);
    void gatherShots(GameObjectPool* pool, float truckZ);
    // The truck and its guns this frame (the launcher null when it has none).
    void fireAtEnemies(GameObject& truck, GameObject* bulletGun, GameObject* launcher);
    void tap(const glm::vec2& at);
    // Shots already on the way to an enemy, and until when they should land.
    struct Pending {
        const void* target = nullptr;
        int hits = 0;
        double until = 0.0;
    };
    Pending* pendingFor(const void* target, double now);
    // Where the fire buttons are on screen: looked up by name now and then,
    // not every frame (they move only when the window changes or they show or hide).
    struct Buttons {
        double at = -1.0;  // unscaled time of the last look-up; < 0 never
        std::optional<glm::vec2> launcher, bullet;
    };
    const Buttons& buttons(double now);
    Buttons buttons_;

    ObjectRef truck_;
    std::vector<Span> spans_;              // solid parts ahead, this frame
    std::vector<Collider*> colliders_;     // scratch
    float targetX_ = 0.0f;
    float halfWidth_ = kTruckHalfWidth;  // this frame's, by the truck's size
    glm::vec2 fingerAt_{0.0f};  // where the bot's finger is down
    bool fingerDown_ = false;
    float aimOffset_ = 0.0f;    // across the road from the truck to the gun it aims with
    std::array<Pending, kMaxTracked> pending_{};
};

}  // namespace gr
