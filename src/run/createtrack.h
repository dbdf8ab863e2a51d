#pragma once
// The track builder, on "scriptObject": keeps the road endless by moving the
// patch that falls behind the camera to the far end, owns every object pool of
// the run, and places what the truck meets ahead of it on repeating timers:
// obstacles and enemies, cash, power-ups and ammunition pickups. Difficulty
// markers on the road switch the obstacle rate between three stages.
//
// Placements are relative to the main camera, which trails the truck by 10 m:
// a spawn D ahead is at world z = camera z - D.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/ObjectRef.h"
#include "run/GameObjectPool.h"

namespace gr {

class Engine;
class TypeRegistry;

class createtrack : public Component {
public:
    enum class Difficulty { low = 0, mid = 1, high = 2 };

    // Stage lengths: how far ahead of the camera the marker of the next stage is
    // laid when a stage starts. At the cruise speed of 80 m/s a cycle low, mid,
    // high lasts 40 + 30 + 20 s.
    static constexpr int kLowStageLength = 3200;
    static constexpr int kMidStageLength = 2400;
    static constexpr int kHighStageLength = 1600;

    static constexpr float kLowInterval = 5.0f;   // seconds between obstacle calls, by stage
    static constexpr float kMidInterval = 3.5f;
    static constexpr float kHighInterval = 2.5f;
    static constexpr float kPatchLength = 520.0f;  // one road patch
    static constexpr float kRecycleBehind = 300.0f;  // a patch this far behind the camera moves ahead

    // Set in the scene
    std::vector<ObjectRef> trackPatch;  // the road patches, recycled in this order
    std::vector<ObjectRef> arrEnemies, arrEnemiesLevel2, arrEnemiesLevel3, arrEnemiesLevel4;
    std::vector<ObjectRef> arrObstacles, arrObstaclesLevel2, arrObstaclesLevel3;

    // The pools of the run; guns, projectiles, enemies and road objects borrow them.
    std::unique_ptr<GameObjectPool> cashPool, enemiesPool, obstPool, powerItemsPool;
    std::unique_ptr<GameObjectPool> bulletPool, smallExpPool, shellPool, grenadesPool, missilesPool, rocketsPool;

    static void registerType(TypeRegistry& registry);
    // The track builder on "scriptObject", or nullptr.
    static createtrack* of(Engine& engine);

    // Spawn calls (repeating delayed calls by name)
    void AddObstacles();
    void AddEnemy();
    void AddPowerCollectibles();
    void AddPointsCollectibles();
    void AddWeaponsCollectiblePrimary();
    void AddWeaponsCollectibleSecondary();

    // Difficulty: the message from the truck passing a marker, and the rate of a stage.
    void ChangeDifficulty(std::string difficulty);
    void setDifficulty(std::string difficulty);

    void onCreate() override;
    void onFirstFrame() override;
    void onUpdate() override;

    // Read-outs for the report and the tests.
    float obstacleInterval() const { return obstacleInterval_; }
    Difficulty difficulty() const { return difficulty_; }
    int nextPatch() const { return trackCount; }
    int patchesLaid() const { return noOfRoadPatch; }
    int nextPatchDistance() const { return Addroad; }
    const std::vector<std::string>& ammoPickups() const { return weaponsCollectibles; }
    // Each pool by its field name, for the report.
    std::vector<std::pair<const char*, const GameObjectPool*>> pools() const;

private:
    float cameraZ() const;
    float randomX();
    bool spawnsStopped() const;
    void buildLevelPools();
    void addWeaponsCollectible(const ObjectRef& weapon, std::size_t slot, int below);

    int trackCount = 0;
    int Addroad = 1560;
    int noOfRoadPatch = 3;
    float trackYPos = 0.0f;
    int AddObstaclesDist = 800;
    int AddPointsCollectDist = 510;
    int AddPowerCollectDist = 710;
    int AddWeaponsCollectDist = 1500;
    int addAmmoCollectiblePrimaryAfter = 30;
    int addAmmoCollectibleSecondaryAfter = 10;
    int countObstacles = 0;
    float roadBoundary = 6.5f;
    std::vector<std::string> weaponsCollectibles;
    std::vector<std::string> weaponsCollectiblePaths_;  // their template paths, made once: a spawn allocates nothing
    ObjectRef Weapon_Primary, Weapon_Secondary;
    int lowDiffDist = kLowStageLength;
    int midDiffDist = kMidStageLength;
    int highDiffDist = kHighStageLength;
    ObjectRef mainCamera;
    float obstacleInterval_ = kLowInterval;
    Difficulty difficulty_ = Difficulty::low;
};

constexpr auto enumMembers(createtrack::Difficulty*) {
    return std::array{EnumMember{"low", 0}, EnumMember{"mid", 1}, EnumMember{"high", 2}};
}

}  // namespace gr
