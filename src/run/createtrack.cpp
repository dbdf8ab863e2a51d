/*
 * Fills the road from timers and keeps it long enough by recycling its patches. onCreate wraps the
 * children of the scene's containers in pools; onFirstFrame adds the enemy and obstacle pools of
 * the chosen level and then starts the timers. Each timer callback checks carscript's pause and
 * game-over flags itself and measures its distance from the camera's z at that moment; travel runs
 * towards negative z. ChangeDifficulty starts a stage through setDifficulty, which restarts the
 * obstacle timer, and lays the marker of the stage after it. onUpdate moves one road patch at most
 * per frame and cancels timers at game over.
 */
#include "run/createtrack.h"

#include "data/RunSelection.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "run/GunAmmo.h"
#include "run/carscript.h"

namespace gr {

namespace {
// Copies of each ammunition pickup made ready with the road: a pickup is laid
// at every 17 s tick and lives until it is passed, so a few can be out at once.
constexpr std::size_t kPreparedPickups = 3;

// The ammunition pickups of each truck, by truck index: the bullet pickup of its
// gun and, for trucks with a launcher, the launcher's. Truck 10 shows the SG
// bullet pickup although its gun is a TG (all bullet pickups fill one stock).
const std::vector<std::string>& pickupsOf(int truck) {
    // The position in a row matters: entry 0 is laid for the primary weapon and entry 1 for the
    // secondary, by the slot passed to addWeaponsCollectible.
    static const std::vector<std::string> kTable[] = {
        {"ammo_bullet_MG"},                 // 0
        {"ammo_bullet_TG"},                 // 1
        {"ammo_bullet_SG"},                 // 2
        {"ammo_bullet_TG"},                 // 3
        {"ammo_bullet_MG", "ammo_grenade"}, // 4
        {"ammo_bullet_MG", "ammo_rocket"},  // 5
        {"ammo_bullet_TG", "ammo_grenade"}, // 6
        {"ammo_bullet_TG", "ammo_rocket"},  // 7
        {"ammo_bullet_SG", "ammo_grenade"}, // 8
        {"ammo_bullet_TG", "ammo_missile"}, // 9
        {"ammo_bullet_SG", "ammo_rocket"},  // 10
        {"ammo_bullet_SG", "ammo_missile"}, // 11
    };
    static const std::vector<std::string> kNone;
    // An index outside 0 to 11 gives the empty list, so such a truck is laid no ammunition.
    return truck >= 0 && truck < 12 ? kTable[truck] : kNone;
}

// Turns scene references into the plain pointers a pool takes, in the same order. References that
// resolve to nothing are left out, so the pool receives no null entry.
std::vector<GameObject*> resolved(const std::vector<ObjectRef>& refs) {
    std::vector<GameObject*> out;
    out.reserve(refs.size());
    for (const ObjectRef& r : refs)
        if (GameObject* o = r.get()) out.push_back(o);
    return out;
}

const glm::quat kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);

}  // namespace

// The timers below are started and cancelled by these method names, so a renamed method needs its
// string changed here and in each invokeRepeating and cancelInvoke call.
void createtrack::registerType(TypeRegistry& registry) {
    registry.add<createtrack>("createtrack")
        .field("trackPatch", &createtrack::trackPatch)
        .field("arrEnemies", &createtrack::arrEnemies)
        .field("arrEnemiesLevel2", &createtrack::arrEnemiesLevel2)
        .field("arrEnemiesLevel3", &createtrack::arrEnemiesLevel3)
        .field("arrEnemiesLevel4", &createtrack::arrEnemiesLevel4)
        .field("arrObstacles", &createtrack::arrObstacles)
        .field("arrObstaclesLevel2", &createtrack::arrObstaclesLevel2)
        .field("arrObstaclesLevel3", &createtrack::arrObstaclesLevel3)
        .method("AddObstacles", &createtrack::AddObstacles)
        .method("AddEnemy", &createtrack::AddEnemy)
        .method("AddPowerCollectibles", &createtrack::AddPowerCollectibles)
        .method("AddPointsCollectibles", &createtrack::AddPointsCollectibles)
        .method("AddWeaponsCollectiblePrimary", &createtrack::AddWeaponsCollectiblePrimary)
        .method("AddWeaponsCollectibleSecondary", &createtrack::AddWeaponsCollectibleSecondary)
        .method("ChangeDifficulty", &createtrack::ChangeDifficulty)
        .method("setDifficulty", &createtrack::setDifficulty);
}

// Gives nullptr both when the object is absent and when it lacks this component, so callers have
// to test the result.
createtrack* createtrack::of(Engine& engine) {
    // Asked in every scene (reports, the demo driver): only the run has one.
    GameObject* o = engine.findIfPresent("scriptObject");
    return o ? o->getComponent<createtrack>() : nullptr;
}

// Creation: the pools of the scene's containers.

void createtrack::onCreate() {
    Engine& e = gameObject().engine();
    auto children = [&](const char* name) {
        std::vector<GameObject*> out;
        GameObject* c = e.find(name);
        // A missing container still yields an empty list, so its pool is created and the pointer
        // is set; only the contents are lacking.
        if (!c) {
            Log::error(std::string("RUN: [") + name + "] pool container missing; its pool is empty");
            return out;
        }
        for (Transform* t : c->transform().children()) out.push_back(&t->gameObject());
        return out;
    };
    cashPool = std::make_unique<GameObjectPool>(children("_cashCollectibles"), true);
    powerItemsPool = std::make_unique<GameObjectPool>(children("_powerItems"), true);
    bulletPool = std::make_unique<GameObjectPool>(children("_bullets"), true);
    grenadesPool = std::make_unique<GameObjectPool>(children("_grenades"), true);
    rocketsPool = std::make_unique<GameObjectPool>(children("_rockets"), true);
    missilesPool = std::make_unique<GameObjectPool>(children("_missiles"), true);
    smallExpPool = std::make_unique<GameObjectPool>(children("_explosions"), true);
    shellPool = std::make_unique<GameObjectPool>(children("_bulletShell"), true);
}

void createtrack::buildLevelPools() {
    const int level = static_cast<int>(MainMenuUIState::gamelevel);
    const std::vector<ObjectRef>* enemies = nullptr;
    const std::vector<ObjectRef>* obstacles = nullptr;
    switch (level) {
        case 1: enemies = &arrEnemies, obstacles = &arrObstacles; break;
        case 2: enemies = &arrEnemiesLevel2, obstacles = &arrObstaclesLevel2; break;
        case 3: enemies = &arrEnemiesLevel3, obstacles = &arrObstaclesLevel3; break;
        case 4: enemies = &arrEnemiesLevel4, obstacles = &arrObstaclesLevel3; break;  // no level-4 obstacle list
        default:
            Log::error("RUN: game level " + std::to_string(level) + " has no enemies or obstacles; the road stays empty");
            break;
    }
    static const std::vector<ObjectRef> kNone;
    // For an unlisted level both pointers are still null and the empty list stands in, so the two
    // pools exist but hold nothing.
    enemiesPool = std::make_unique<GameObjectPool>(resolved(enemies ? *enemies : kNone), true);
    obstPool = std::make_unique<GameObjectPool>(resolved(obstacles ? *obstacles : kNone), true);
}

// The level pools are built before the timers start because the callbacks draw from them. The
// weapons are looked up once here and kept as references for the ammunition checks.
void createtrack::onFirstFrame() {
    Engine& e = gameObject().engine();
    mainCamera = e.find("Main Camera");
    buildLevelPools();
    Weapon_Primary = e.find("playertruck/Weapon_Primary");
    Weapon_Secondary = e.findIfPresent("playertruck/Weapon_Secondary");  // trucks with one weapon have none
    weaponsCollectibles = pickupsOf(static_cast<int>(TruckSelectionState::selectedTruck));
    // Templates laid in play are read and built now, not at their first use mid-run.
    weaponsCollectiblePaths_.clear();
    // Paths are added in the order of the pickup list, so a slot means the same weapon in both.
    for (const std::string& w : weaponsCollectibles) {
        weaponsCollectiblePaths_.push_back("prefabs/power/" + w);
        e.prepareTemplate(weaponsCollectiblePaths_.back(), kPreparedPickups);
    }
    for (const char* marker : {"prefabs/obstacles/lowdiff", "prefabs/obstacles/middiff", "prefabs/obstacles/highdiff"})
        e.prepareTemplate(marker);
    roadBoundary = 6.5f;
    invokeRepeating("AddObstacles", 5.0f, obstacleInterval_);
    invokeRepeating("AddPowerCollectibles", 20.0f, 20.0f);
    invokeRepeating("AddPointsCollectibles", 2.0f, 2.0f);
    invokeRepeating("AddWeaponsCollectiblePrimary", 17.0f, 17.0f);
    invokeRepeating("AddWeaponsCollectibleSecondary", 25.0f, 25.0f);
}

// Spawning

float createtrack::cameraZ() const {
    GameObject* c = mainCamera.get();
    // With no camera, distances count from z 0.
    return c ? c->transform().position().z : 0.0f;
}

float createtrack::randomX() { return gameObject().engine().random().range(-roadBoundary, roadBoundary); }

// A tick that comes while this holds is dropped, not made up later: a power-up tick lost to a
// pause waits for the next one, 20 s on.
bool createtrack::spawnsStopped() const { return carscript::blnPause || carscript::isGameOver; }

// Runs a cycle of three ticks: the counter goes 0, 1, 2, giving an obstacle, an obstacle, then an
// enemy. At the 5 s interval that is an enemy every 15 s. Skipped ticks leave the counter alone,
// and so does a change of stage.
void createtrack::AddObstacles() {
    if (spawnsStopped()) return;
    if (countObstacles == 2) {
        AddEnemy();
        countObstacles = 0;
        return;
    }
    if (obstPool) obstPool->SpawnRandom({0.0f, 0.0f, cameraZ() - static_cast<float>(AddObstaclesDist)}, kNoRotation);
    countObstacles += 1;
}

// Has no pause check of its own; AddObstacles makes it before calling.
void createtrack::AddEnemy() {
    if (enemiesPool) enemiesPool->SpawnRandom({0.0f, 0.0f, cameraZ() - static_cast<float>(AddObstaclesDist)}, kNoRotation);
}

void createtrack::AddPowerCollectibles() {
    // A running power-up also drops the tick, so no further one is laid until a tick finds none
    // running.
    if (spawnsStopped() || carscript::anyPowerUpRunning()) return;
    if (powerItemsPool)
        powerItemsPool->SpawnRandom({randomX(), 0.0f, cameraZ() - static_cast<float>(AddPowerCollectDist)}, kNoRotation);
}

void createtrack::AddPointsCollectibles() {
    // Cash is also held back during the intro drive.
    if (spawnsStopped() || carscript::isStartingScenario) return;
    if (cashPool) cashPool->Spawn({randomX(), 0.0f, cameraZ() - static_cast<float>(AddPointsCollectDist)}, kNoRotation, true);
}

// Lays a pickup only when the weapon is running low, tested at the tick and not when the rounds
// are fired. With the primary limit of 30, a gun with 29 rounds gets one and a gun with 30 does
// not. The slot test covers trucks with a single pickup, for which slot 1 does not exist.
void createtrack::addWeaponsCollectible(const ObjectRef& weapon, std::size_t slot, int below) {
    GameObject* w = weapon.get();
    if (!w || slot >= weaponsCollectiblePaths_.size()) return;
    const GunAmmo* gun = w->getComponent<GunAmmo>();
    if (!gun || gun->roundsLeft() >= below) return;
    gameObject().engine().instantiate(weaponsCollectiblePaths_[slot],
                                      {randomX(), 0.0f, cameraZ() - static_cast<float>(AddWeaponsCollectDist)},
                                      kNoRotation);
}

void createtrack::AddWeaponsCollectiblePrimary() {
    if (spawnsStopped()) return;
    addWeaponsCollectible(Weapon_Primary, 0, addAmmoCollectiblePrimaryAfter);
}

void createtrack::AddWeaponsCollectibleSecondary() {
    if (spawnsStopped()) return;
    addWeaponsCollectible(Weapon_Secondary, 1, addAmmoCollectibleSecondaryAfter);
}

// Road recycling

void createtrack::onUpdate() {
    if (carscript::isGameOver) {
        cancelInvoke("AddObstacles");
        cancelInvoke("AddPowerCollectibles");
        cancelInvoke("AddPointsCollectibles");
        return;
    }
    if (carscript::isStartingScenario) return;
    // Wrapping to the first patch takes a frame of its own. The test also keeps an empty patch
    // list from being indexed.
    if (trackCount >= static_cast<int>(trackPatch.size())) {
        trackCount = 0;
        return;
    }
    GameObject* P = trackPatch[static_cast<std::size_t>(trackCount)].get();
    if (!P) return;
    // Only the patch whose turn it is gets tested, so trackPatch must list the patches in the
    // order the truck passes them. Behind the camera means a greater z: with the camera at -300, a
    // patch at 0 is just due.
    if (P->transform().position().z >= cameraZ() + kRecycleBehind) {
        // Addroad is the distance of the next free place from z 0. The first patch moved goes to
        // -1560 and the next to -2080; the step equals the patch length, so the road has no gaps.
        P->transform().setPosition({0.0f, trackYPos, -static_cast<float>(Addroad)});
        trackCount += 1;
        Addroad += static_cast<int>(kPatchLength);
        noOfRoadPatch += 1;
    }
}

// Difficulty

void createtrack::ChangeDifficulty(std::string difficulty) {
    // The message names the stage that comes next, not the one that starts now: "mid" starts the
    // low stage and lays the middiff marker 3200 ahead, at z -4200 for a camera at -1000. Any
    // other text changes nothing.
    const char* stage = nullptr;
    const char* marker = nullptr;
    int ahead = 0;
    if (difficulty == "mid") stage = "low", marker = "prefabs/obstacles/middiff", ahead = lowDiffDist;
    else if (difficulty == "high") stage = "mid", marker = "prefabs/obstacles/highdiff", ahead = midDiffDist;
    else if (difficulty == "low") stage = "high", marker = "prefabs/obstacles/lowdiff", ahead = highDiffDist;
    else return;
    setDifficulty(stage);
    gameObject().engine().instantiate(marker, {0.0f, 0.0f, cameraZ() - static_cast<float>(ahead)}, kNoRotation);
}

void createtrack::setDifficulty(std::string difficulty) {
    if (difficulty == "low") {
        obstacleInterval_ = kLowInterval, difficulty_ = Difficulty::low;
        Log::info("low difficulty start");
    } else if (difficulty == "mid") {
        obstacleInterval_ = kMidInterval, difficulty_ = Difficulty::mid;
        Log::info("mid difficulty start");
    } else if (difficulty == "high") {
        obstacleInterval_ = kHighInterval, difficulty_ = Difficulty::high;
        Log::info("high difficulty start");
    } else {
        return;
    }
    // The running timer was started with the former interval, so it is cancelled and started again
    // with the new one. The zero delay makes the first call of the stage due at once.
    cancelInvoke("AddObstacles");
    invokeRepeating("AddObstacles", 0.0f, obstacleInterval_);
}

// The pointers are borrowed from this component. The enemy and obstacle entries are null until
// onFirstFrame has built those pools.
std::vector<std::pair<const char*, const GameObjectPool*>> createtrack::pools() const {
    return {{"cashPool", cashPool.get()},         {"powerItemsPool", powerItemsPool.get()},
            {"enemiesPool", enemiesPool.get()},   {"obstPool", obstPool.get()},
            {"bulletPool", bulletPool.get()},     {"grenadesPool", grenadesPool.get()},
            {"rocketsPool", rocketsPool.get()},   {"missilesPool", missilesPool.get()},
            {"smallExpPool", smallExpPool.get()}, {"shellPool", shellPool.get()}};
}

}  // namespace gr
