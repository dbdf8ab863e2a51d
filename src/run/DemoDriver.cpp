#include "run/DemoDriver.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/PlatformInfo.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptTargets.h"
#include "platform/physics/Collider.h"
#include "run/BotTarget.h"
#include "run/GameObjectPool.h"
#include "run/GunAmmo.h"
#include "run/RunPhysics.h"
#include "run/carscript.h"
#include "run/createtrack.h"

namespace gr {

namespace {
constexpr float kRoadHalf = 6.5f;
constexpr float kHazardCost = 1000.0f;   // a lane through a solid part ahead, per metre of overlap
constexpr float kTightCost = 60.0f;      // a lane that passes a part with less than the comfortable room, per metre
constexpr float kCashReward = 40.0f;
constexpr float kPowerReward = 60.0f;
constexpr float kAimReward = 60.0f;      // a lane lined up with an enemy ahead, to shoot it
constexpr float kMoveCost = 2.0f;        // per metre away from the present lane: no needless weaving
constexpr float kHoldCost = 1.5f;        // per metre away from the last chosen lane: no dithering
constexpr float kSteerGain = 2.5f;       // lateral speed wanted per metre off the lane, 1/s
constexpr float kTurnScale = 40.0f;      // the truck's yaw per unit of tilt on the road
constexpr float kNormalScale = 5.0f;     // the truck's scale when not grown
constexpr float kOverhead = 4.0f;        // parts whose bottom is higher than this pass over the truck
constexpr float kBodyHalfWidth = 1.5f;   // the truck's box at its normal scale, across and along
constexpr float kBodyHalfLength = 2.8f;
constexpr float kYawRoom = 0.7f;         // its yaw may still grow before it passes
constexpr const char* kLauncherButtons[] = {"btnGrenadeLeft", "btnRocketLeft", "btnMissileLeft"};

GameObject* child(GameObject& o, std::string_view name) {
    Transform* t = o.transform().find(name);
    return t ? &t->gameObject() : nullptr;
}

GunAmmo* ammoOf(GameObject* gun) { return gun ? gun->getComponent<GunAmmo>() : nullptr; }

// The truck's guns: its launcher (when it has a second weapon) and its bullet gun.
struct Guns {
    GameObject* bullets = nullptr;
    GameObject* launcher = nullptr;
    bool launcherReady() const {
        GunAmmo* a = ammoOf(launcher);
        return a && a->roundsLeft() > 0;
    }
};

Guns gunsOf(GameObject& truck) {
    Guns g;
    g.bullets = child(truck, "Weapon_Primary");
    g.launcher = child(truck, "Weapon_Secondary");
    return g;
}
}  // namespace

void DemoDriver::registerType(TypeRegistry& registry) { registry.add<DemoDriver>("DemoDriver"); }

void DemoDriver::onFirstFrame() {
    spans_.reserve(kMaxSolids);
    colliders_.reserve(kMaxSolids);
    Engine& e = gameObject().engine();
    truck_ = e.find("playertruck");
}

void DemoDriver::onUpdate() {
    if (!PlatformInfo::bot()) return;
    if (carscript::isGameOver || carscript::blnPause || carscript::isStartingScenario) return;
    GameObject* truck = truck_.get();
    if (!truck) return;
    const glm::vec3 p = truck->transform().position();
    const float speed = std::max(carscript::carInitialSpeed, 1.0f);
    // A grown (jumbo) truck needs more room.
    halfWidth_ = kTruckHalfWidth * truck->transform().localScale().x / kNormalScale;
    // Turned across the road the truck's box is wider (a slow truck turns more for the same swerve).
    const glm::vec3 fwd = truck->transform().transformDirection({0.0f, 0.0f, -1.0f});
    const float sinYaw = std::min(std::abs(fwd.x), 1.0f), cosYaw = std::sqrt(1.0f - sinYaw * sinYaw);
    const float turned = (kBodyHalfWidth * cosYaw + kBodyHalfLength * sinYaw + kYawRoom) * truck->transform().localScale().x / kNormalScale;
    halfWidth_ = std::max(halfWidth_, turned);
    // The lanes are chosen to line up the gun that fires next with the enemies.
    const Guns guns = gunsOf(*truck);
    GameObject* aimWith = guns.launcherReady() ? guns.launcher : guns.bullets;
    aimOffset_ = aimWith ? aimWith->transform().position().x - p.x : 0.0f;
    targetX_ = chooseLane(p.x, p.z, speed);
    steerToward(p.x, speed);
    fireAtEnemies(*truck, guns.bullets, guns.launcher);
}

void DemoDriver::gatherHazards(GameObjectPool* pool, float truckZ, float range, bool withWrecks) {
    if (!pool) return;
    for (int i = 0; i < pool->poolLength(); ++i) {
        GameObject* m = pool->member(i);
        if (!m || !m->activeInHierarchy()) continue;
        float dz = truckZ - m->transform().position().z;  // metres ahead of the truck
        if (dz < -30.0f || dz > kLookAhead + 30.0f) continue;
        colliders_.clear();
        m->getComponentsInChildren<Collider>(colliders_);
        for (Collider* c : colliders_) {
            // A destroyed enemy's collider is off, but its wreck still tumbles on the road.
            if (c->isTrigger() || (!c->inWorld() && !withWrecks) || spans_.size() >= kMaxSolids) continue;
            WorldBox b = colliderBox(*c);
            if (b.min.z > truckZ + 3.0f) continue;            // already behind the truck's nose
            if (b.min.y > kOverhead) continue;                // high above the road (a helicopter)
            if (truckZ - b.max.z > range) continue;           // too far to matter yet
            spans_.push_back({b.min.x, b.max.x, b.max.z});
        }
    }
}

void DemoDriver::addPickups(GameObjectPool* pool, float truckZ, float weight, std::array<float, kLanes>& score) {
    if (!pool) return;
    for (int i = 0; i < pool->poolLength(); ++i) {
        GameObject* m = pool->member(i);
        if (!m || !m->activeInHierarchy()) continue;
        glm::vec3 q = m->transform().position();
        float ahead = truckZ - q.z;
        if (ahead < 2.0f || ahead > kLookAhead) continue;
        float nearness = 1.0f - ahead / kLookAhead;  // nearer pickups count more
        for (int l = 0; l < kLanes; ++l) {
            float x = -kRoadHalf + kLaneStep * static_cast<float>(l);
            float off = std::abs(x - q.x);
            if (off < 1.5f) score[static_cast<std::size_t>(l)] -= weight * nearness * (1.0f - off / 1.5f);
        }
    }
}

void DemoDriver::addTargets(GameObjectPool* pool, float truckZ, std::array<float, kLanes>& score) {
    if (!pool) return;
    for (int i = 0; i < pool->poolLength(); ++i) {
        GameObject* m = pool->member(i);
        if (!m || !m->activeInHierarchy()) continue;
        // Only what the guns can destroy is worth lining up with.
        BotTarget* target = m->getComponentInChildren<BotTarget>();
        if (!target || target->hitsToDestroy() <= 0) continue;
        const glm::vec3 q = target->aimPoint();
        float ahead = truckZ - q.z;
        if (ahead < kDodgeRange || ahead > kLookAhead + kFireRange * 0.25f) continue;
        const float x = q.x - aimOffset_;  // the truck's lane that puts the gun in line
        for (int l = 0; l < kLanes; ++l) {
            float off = std::abs(-kRoadHalf + kLaneStep * static_cast<float>(l) - x);
            if (off < 1.5f) score[static_cast<std::size_t>(l)] -= kAimReward * (1.0f - off / 1.5f);
        }
    }
}

// Enemy projectiles coming down the road are parts to keep clear of.
void DemoDriver::gatherShots(GameObjectPool* pool, float truckZ) {
    if (!pool) return;
    for (int i = 0; i < pool->poolLength(); ++i) {
        GameObject* m = pool->member(i);
        if (!m || !m->activeInHierarchy() || m->name().rfind("enemy", 0) != 0) continue;
        colliders_.clear();
        m->getComponentsInChildren<Collider>(colliders_);
        for (Collider* c : colliders_) {
            if (c->isTrigger() || !c->inWorld() || spans_.size() >= kMaxSolids) continue;
            WorldBox b = colliderBox(*c);
            if (b.min.z > truckZ + 3.0f || truckZ - b.max.z > kLookAhead) continue;
            spans_.push_back({b.min.x, b.max.x, b.max.z});
        }
    }
}

float DemoDriver::chooseLane(float truckX, float truckZ, float speed) {
    createtrack* track = createtrack::of(gameObject().engine());
    if (!track) return truckX;
    spans_.clear();
    gatherHazards(track->obstPool.get(), truckZ, kLookAhead, false);
    // Enemies are dodged only when near: farther off the bot lines up to shoot them.
    gatherHazards(track->enemiesPool.get(), truckZ, kDodgeRange, true);
    for (GameObjectPool* shots : {track->bulletPool.get(), track->grenadesPool.get(), track->rocketsPool.get(), track->missilesPool.get()})
        gatherShots(shots, truckZ);

    std::array<float, kLanes> score{};
    // How far across the truck can get before it reaches a part: it turns at most
    // to kMaxTilt on the road.
    const float lateral = speed * std::sin(glm::radians(kMaxTilt * kTurnScale));
    for (int l = 0; l < kLanes; ++l) {
        float x = -kRoadHalf + kLaneStep * static_cast<float>(l);
        float& s = score[static_cast<std::size_t>(l)];
        s += kMoveCost * std::abs(x - truckX) + kHoldCost * std::abs(x - targetX_);
        for (const Span& sp : spans_) {
            float ahead = std::max(0.0f, truckZ - sp.z);
            float urgency = 1.0f + (kLookAhead - std::min(ahead, kLookAhead)) / kLookAhead * 4.0f;
            // Overlap of the truck's width (and of its comfortable room) with the part, in metres.
            float hard = std::min(x + halfWidth_, sp.x1) - std::max(x - halfWidth_, sp.x0);
            float soft = std::min(x + halfWidth_ + kComfort, sp.x1) - std::max(x - halfWidth_ - kComfort, sp.x0);
            if (hard > 0.0f) s += kHazardCost * urgency * (1.0f + hard);
            if (soft > 0.0f) s += kTightCost * urgency * soft;
        }
        // A lane the truck cannot reach before the nearest part is no escape from it.
        for (const Span& sp : spans_) {
            float ahead = std::max(0.0f, truckZ - sp.z);
            float reach = lateral * ahead / speed + 0.5f;
            bool pathCrosses = !(std::max(x, truckX) + halfWidth_ <= sp.x0 || std::min(x, truckX) - halfWidth_ >= sp.x1);
            if (std::abs(x - truckX) > reach && pathCrosses) s += kHazardCost;
        }
    }
    addTargets(track->enemiesPool.get(), truckZ, score);
    addPickups(track->cashPool.get(), truckZ, kCashReward, score);
    addPickups(track->powerItemsPool.get(), truckZ, kPowerReward, score);
    int best = static_cast<int>(std::min_element(score.begin(), score.end()) - score.begin());
    return -kRoadHalf + kLaneStep * static_cast<float>(best);
}

void DemoDriver::steerToward(float truckX, float speed) {
    float error = targetX_ - truckX;
    float wantLateral = std::clamp(kSteerGain * error, -speed * 0.9f, speed * 0.9f);
    // A positive yaw moves the truck toward -x: yaw = asin(-lateral / speed).
    float yaw = glm::degrees(std::asin(std::clamp(-wantLateral / speed, -1.0f, 1.0f)));
    float nx = yaw / kTurnScale;
    if (std::abs(error) < 0.15f)
        nx = 0.0f;
    else if (std::abs(nx) < kMinTilt)
        nx = std::copysign(kMinTilt, nx);
    nx = std::clamp(nx, -kMaxTilt, kMaxTilt);
    Input::get().setAcceleration({nx, -std::sqrt(1.0f - nx * nx), 0.0f});
}

DemoDriver::Pending* DemoDriver::pendingFor(const void* target, double now) {
    Pending* free = nullptr;
    for (Pending& p : pending_) {
        if (p.target == target) {
            if (now > p.until) p.hits = 0;  // landed or missed: what it still takes is the truth again
            return &p;
        }
        if (!free && (!p.target || now > p.until)) free = &p;
    }
    if (free) *free = {target, 0, 0.0};
    return free;
}

const DemoDriver::Buttons& DemoDriver::buttons(double now) {
    if (buttons_.at >= 0.0 && now - buttons_.at < kButtonRefresh) return buttons_;
    buttons_.at = now;
    buttons_.launcher.reset();
    for (const char* b : kLauncherButtons)
        if ((buttons_.launcher = ScriptTargets::find(b))) break;
    buttons_.bullet = ScriptTargets::find("btnBulletRight");
    return buttons_;
}

void DemoDriver::tap(const glm::vec2& at) {
    fingerAt_ = at;
    Input::get().feedTouch(kBotFinger, fingerAt_, true, false);
    fingerDown_ = true;
}

// The bot taps the fire buttons as a finger would, through the touch
// dispatcher: a touch down on the button in one frame, up in the next. It fires
// only when the shot's path crosses an enemy it can destroy, and no more than
// the enemy still takes while earlier shots are on the way.
void DemoDriver::fireAtEnemies(GameObject& truck, GameObject* bulletGun, GameObject* launcher) {
    if (fingerDown_) {
        Input::get().feedTouch(kBotFinger, fingerAt_, false, true);
        fingerDown_ = false;
        return;
    }
    if (carscript::anyPowerUpRunning()) return;  // firing is refused then
    Engine& e = gameObject().engine();
    createtrack* track = createtrack::of(e);
    GameObjectPool* enemies = track ? track->enemiesPool.get() : nullptr;
    if (!enemies) return;
    const double now = e.time().time;
    const Guns guns{bulletGun, launcher};
    const Buttons& found = buttons(e.time().unscaledTime);
    std::optional<glm::vec2> launcherButton;
    if (guns.launcherReady()) launcherButton = found.launcher;
    GunAmmo* bulletAmmo = ammoOf(guns.bullets);
    std::optional<glm::vec2> bulletButton;
    if (bulletAmmo && bulletAmmo->roundsLeft() > 0) bulletButton = found.bullet;
    if (!launcherButton && !bulletButton) return;
    // Shots fly along the truck's heading (its forward is local -z).
    const glm::vec3 heading = truck.transform().transformDirection({0.0f, 0.0f, -1.0f});
    if (heading.z > -0.5f) return;  // turned far across the road: nothing ahead is in line
    const float truckZ = truck.transform().position().z;
    for (int i = 0; i < enemies->poolLength(); ++i) {
        GameObject* m = enemies->member(i);
        if (!m || !m->activeInHierarchy()) continue;
        BotTarget* target = m->getComponentInChildren<BotTarget>();
        if (!target) continue;
        const int need = target->hitsToDestroy();
        if (need <= 0) continue;
        const glm::vec3 q = target->aimPoint();
        const float ahead = truckZ - q.z;
        if (ahead < kMinFireRange || ahead > kFireRange) continue;
        auto inLine = [&](GameObject* gun) {
            if (!gun) return false;
            const glm::vec3 g = gun->transform().position();
            const float pathX = g.x + heading.x / -heading.z * (g.z - q.z);
            return std::abs(pathX - q.x) < kAimTolerance;
        };
        Pending* pending = pendingFor(target, now);
        if (!pending || pending->hits >= need) continue;
        const double flight = static_cast<double>(ahead / kShotSpeed);
        if (launcherButton && inLine(guns.launcher)) {
            tap(*launcherButton);
            pending->hits = need;  // one launcher shot outweighs what a police car takes
            pending->until = now + flight + kLandingSlack;
            return;
        }
        if (bulletButton && inLine(guns.bullets)) {
            tap(*bulletButton);
            const int burst = std::max(bulletAmmo->roundsPerRequest(), 1);
            pending->hits += burst;
            // The last shot of the burst leaves 0.2 s after the one before.
            pending->until = now + flight + 0.2 * static_cast<double>(burst - 1) + kLandingSlack;
            return;
        }
    }
}

}  // namespace gr
