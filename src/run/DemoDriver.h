#pragma once
// Demo mode (--bot): the game drives the run by itself, through the same tilt
// input a player gives. Every frame it looks at what lies ahead on the road,
// picks the lane across the road that keeps clear of obstacles and enemies and
// reaches pickups, and tilts toward it, inside the band in which the truck
// steers. With an enemy in range ahead it taps the fire buttons through the
// touch dispatcher, like a finger (no shot leaves while no button is shown). Without --bot it does nothing, so the
// Gameplay scene always carries it. It is the start of the soak test and of
// the attract screen.

#include <array>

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
    static constexpr float kFireRange = 160.0f;     // an enemy this close ahead is fired at
    static constexpr float kDodgeRange = 70.0f;     // an enemy nearer than this is dodged; farther, aimed at
    static constexpr float kFireInterval = 0.4f;    // seconds between taps
    static constexpr float kLauncherRange = 90.0f;  // nearer enemies also get the launcher, every other tap
    static constexpr int kBotFinger = 11;           // a finger id no player touch uses
    static constexpr std::size_t kMaxSolids = 256;  // colliders of the hazards ahead considered per frame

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
    void gatherHazards(GameObjectPool* pool, float truckZ, float range);
    void addTargets(GameObjectPool* pool, float truckZ, std::array<float, kLanes>& score);
    void addPickups(GameObjectPool* pool, float truckZ, float weight, std::array<float, kLanes>& score);
    float chooseLane(float truckX, float truckZ, float speed);
    void steerToward(float truckX, float speed);
    void fireAtEnemies(float truckZ);

    ObjectRef truck_;
    std::vector<Span> spans_;              // solid parts ahead, this frame
    std::vector<Collider*> colliders_;     // scratch
    float targetX_ = 0.0f;
    float halfWidth_ = kTruckHalfWidth;  // this frame's, by the truck's size
    double nextFire_ = 0.0;
    glm::vec2 fingerAt_{0.0f};  // where the bot's finger is down
    bool fingerDown_ = false;
    bool launcherTurn_ = false;
};

}  // namespace gr
