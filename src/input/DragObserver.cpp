/*
 * Turns each frame's touches, or the emulated mouse, into calls on a fixed set of touch slots.
 * onUpdate hit-tests a touch, which also turns its pixel position into a world position, then
 * routes it by phase: a new finger takes a free slot together with the collider found, and later
 * phases find that slot again by finger id. Both hit-test paths share the layer mask and the last
 * physics hit, and groups only link slots that already exist. onCreate has to run before the first
 * update, since it sets up the slots and the mouse's pointer to its own.
 */
#include "input/DragObserver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "input/ObserverCollider.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformInfo.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"

namespace gr {

namespace {

// Sort key of a z coordinate: a NaN (a broken transform) sorts last instead of
// breaking the sort's ordering.
float zKey(float z) { return std::isnan(z) ? std::numeric_limits<float>::infinity() : z; }

}  // namespace

void DragObserver::registerType(TypeRegistry& r) {
    r.add<DragObserver>("DragObserver")
        .field("LayerMask", &DragObserver::LayerMask)
        .field("Cam", &DragObserver::Cam)
        .field("EmulateMouse", &DragObserver::EmulateMouse)
        .field("UsePhysics", &DragObserver::UsePhysics)
        .field("UseObserverColliders", &DragObserver::UseObserverColliders)
        .field("RayDepth", &DragObserver::RayDepth);
}

// Singleton

DragObserver* DragObserver::find(bool logMissing) {
    // The cached dispatcher is returned without a search; it stays valid because onDestroy and the
    // destructor clear it.
    if (instance) return instance;
    if (Engine* e = Engine::currentOrNull()) {
        e->forEachObject([](GameObject& o) {
            // Once one is found the remaining objects are passed over. Objects that are inactive
            // or being destroyed are not considered, so they cannot become the cached dispatcher.
            if (instance || !o.activeInHierarchy() || o.isDestroying()) return;
            instance = o.getComponent<DragObserver>();
        });
    }
    if (!instance && logMissing)
        Log::error("[DragObserver] Could not locate an DragObserver object. You have to have exactly one DragObserver in the scene.");
    return instance;
}

DragObserver* DragObserver::Instance() { return find(true); }

DragObserver* DragObserver::InstanceOrNull() { return instance; }

DragObserver::DragObserver() = default;

DragObserver::~DragObserver() {
    // Only the cached dispatcher clears the cache; another one going away must not unset it.
    if (instance == this) instance = nullptr;
}

void DragObserver::onDestroy() {
    if (instance == this) instance = nullptr;
}

// Creation

void DragObserver::onCreate() {
    // Starts from an empty state: clients added and slots used before this point are dropped.
    observerClients.clear();
    observerClients.reserve(kReservedClients);
    rayHits_.reserve(kReservedRayHits);
    // The slots' owner is the dispatcher Instance gives, which is the cached one if another was
    // found earlier.
    DragObserver* owner = Instance();
    for (int i = 0; i < MaxTouchCount; ++i) {
        ObserverTouch& t = Touches[static_cast<std::size_t>(i)];
        t = ObserverTouch();
        // A slot's id equals its index in Touches, and a group's its index in MultiTouches.
        t.TouchId = i;
        t.Observer = owner;
        ObserverMultiTouch& g = MultiTouches[static_cast<std::size_t>(i)];
        g = ObserverMultiTouch();
        g.MultiTouchId = i;
        g.Observer = owner;
    }
    HitTestDelegate = this;
    physicsHit = false;
    // The mouse uses the last slot, while fingers fill the slots from the first one up, so the two
    // meet only when many fingers are down.
    mouseTouch = &Touches[MouseTouchIndex];
    virtualMouseTouch = Touch{};
    virtualMouseTouch.fingerId = 0;
    virtualMouseTouch.tapCount = 0;
    // A phone never emulates the mouse, whatever the scene says.
    EmulateMouse = EmulateMouse && PlatformInfo::isDevelopmentHost();
}

// Clients

void DragObserver::AddClient(ObserverCollider* collider) {
    // Null and repeated adds are ignored. A double entry would survive one RemoveClient, which
    // erases a single match, and leave a dangling pointer after destruction.
    if (!collider) return;
    if (std::find(observerClients.begin(), observerClients.end(), collider) == observerClients.end())
        observerClients.push_back(collider);
}

void DragObserver::RemoveClient(ObserverCollider* collider) {
    auto it = std::find(observerClients.begin(), observerClients.end(), collider);
    if (it != observerClients.end()) observerClients.erase(it);
}

void DragObserver::colliderDestroyed(ObserverCollider& collider) {
    RemoveClient(&collider);
    for (ObserverTouch& t : Touches)
        if (t.TouchCollider == &collider) {
            // Cleared in idle slots as well, since a finished touch may still point at the
            // collider. The flag is set for running ones only: without it, a null collider would
            // look like a touch that landed on nothing.
            t.TouchCollider = nullptr;
            if (t.Running) t.colliderGone_ = true;
        }
}

// Hit test

bool DragObserver::ClientComparer::operator()(const ObserverCollider* a, const ObserverCollider* b) const {
    // zKey keeps this a valid ordering for std::sort, which a raw NaN would break.
    return zKey(a->Trans()->position().z) < zKey(b->Trans()->position().z);
}

bool DragObserver::RaycastHitComparer::operator()(const RaycastHit& a, const RaycastHit& b) const {
    return zKey(a.point.z) < zKey(b.point.z);
}

Camera* DragObserver::camera() const { return Cam.get(); }

glm::vec3 DragObserver::screenToWorld(const glm::vec2& screen) const {
    Camera* cam = camera();
    // Without a camera the pixels pass through unchanged with z 0, which matches what
    // DefaultHitTest leaves in its position.
    return cam ? cam->screenToWorldPoint({screen.x, screen.y, 0.0f}) : glm::vec3(screen, 0.0f);
}

// Runs the physics path, then the box path, and picks between their results. The position comes in
// as pixels and leaves as a world position whether or not something was hit, except without a
// camera, when it is left as it came.
ObserverCollider* DragObserver::DefaultHitTest(glm::vec3& position) {
    Camera* cam = camera();
    if (!cam) {
        if (!reportedNoCamera_) {
            Log::error("INPUT: [" + gameObject().path() + "] DragObserver has no camera (Cam): touches hit nothing");
            reportedNoCamera_ = true;
        }
        return nullptr;
    }
    // A LayerMask of -1 becomes a mask with every bit set, so it lets all layers through.
    const auto mask = static_cast<std::uint32_t>(LayerMask);

    // Physics path: of the observer colliders on the ray, the one hit at the largest z.
    ObserverCollider* physicsCandidate = nullptr;
    if (UsePhysics) {
        if (Physics::world()) {
            const Ray ray = cam->screenPointToRay({position.x, position.y});
            if (Physics::raycastAll(ray.origin, ray.direction, rayHits_, RayDepth, mask) > 0) {
                std::sort(rayHits_.begin(), rayHits_.end(), raycastHitComparer);
                // Walks the ascending list from its end. The test runs before the decrement, so
                // the unsigned index visits the last hit down to index 0 and then stops.
                for (std::size_t i = rayHits_.size(); i-- > 0;) {
                    GameObject* o = rayHits_[i].gameObject();
                    ObserverCollider* c = o ? o->getComponent<ObserverCollider>() : nullptr;
                    // Hits on objects without an observer collider, or with one that is switched
                    // off, are passed over and do not block those after them.
                    if (c && c->HitTest(rayHits_[i])) {
                        physicsCandidate = c;
                        // Stored as soon as a physics candidate is found, so it changes even if
                        // the box path wins below.
                        lastHit = rayHits_[i];
                        break;
                    }
                }
            }
        } else if (!reportedNoPhysics_) {
            Log::error("INPUT: [" + gameObject().path() + "] DragObserver uses physics but no physics world is attached");
            reportedNoPhysics_ = true;
        }
    }

    // Has to stand between the two paths: the ray above needs pixels, while the boxes below are
    // tested in world space.
    position = cam->screenToWorldPoint({position.x, position.y, 0.0f});

    // Bounds path: of the registered colliders, the first by ascending z whose box holds the point.
    ObserverCollider* boundsCandidate = nullptr;
    if (UseObserverColliders) {
        // Sorted again for each test because objects move between tests. Colliders at the same z
        // come in no guaranteed order.
        std::sort(observerClients.begin(), observerClients.end(), comparer);
        for (ObserverCollider* c : observerClients)
            if (layerInMask(c->gameObject().layer(), mask) && c->HitTest(position)) {
                boundsCandidate = c;
                break;
            }
    }

    // Both found: the physics one wins only when its hit lies at a smaller z.
    if (physicsCandidate && boundsCandidate && lastHit.point.z < boundsCandidate->Trans()->position().z) boundsCandidate = nullptr;
    // With a physics hit at z 2 and a box at z 5, the box candidate has just been dropped and the
    // physics one is returned. At equal z the box candidate stays and wins.
    if (boundsCandidate) {
        physicsHit = false;
        return boundsCandidate;
    }
    if (physicsCandidate) {
        physicsHit = true;
        return physicsCandidate;
    }
    return nullptr;
}

ObserverCollider* DragObserver::runHitTest(glm::vec3& position) {
    // A cleared delegate falls back to the default test, so touches keep working.
    return HitTestDelegate ? HitTestDelegate->HitTest(position) : DefaultHitTest(position);
}

// The frame

void DragObserver::onUpdate() {
    const Input& in = Input::get();
    const int count = in.touchCount();
    for (int i = 0; i < count; ++i) {
        const Touch& touch = in.touch(i);
        glm::vec3 pos(touch.position, 0.0f);
        // Every touch in every phase, held ones too: lastHit and physicsHit follow the fingers.
        ObserverCollider* hit = runHitTest(pos);
        switch (touch.phase) {
            case TouchPhase::Ended:
            case TouchPhase::Canceled: {
                int slot = FindObserverTouch(touch.fingerId);
                // No slot means the finger was never given one, so its end is dropped.
                if (slot >= 0) Touches[static_cast<std::size_t>(slot)].EndTouch(i, pos);
                break;
            }
            case TouchPhase::Began: {
                int slot = FindAvailableTouch();
                if (slot < 0) break;  // all slots taken: this finger is ignored for its whole life
                if (hit) {
                    int holder = FindObserverTouch(hit);
                    // A collider already held by a touch that does not allow sharing is treated as
                    // a miss. The finger still takes a slot, but with no collider.
                    if (holder >= 0 && !Touches[static_cast<std::size_t>(holder)].AllowManyTouches) hit = nullptr;
                }
                // lastHit and physicsHit belong to this touch only because its own hit test ran
                // just above; moving that test out of the loop would mix up fingers.
                Touches[static_cast<std::size_t>(slot)].BeginTouch(touch, i, pos, hit, lastHit, physicsHit);
                break;
            }
            case TouchPhase::Moved: {
                int slot = FindObserverTouch(touch.fingerId);
                if (slot >= 0) Touches[static_cast<std::size_t>(slot)].MoveTouch(i, pos);
                break;
            }
            case TouchPhase::Stationary: break;
        }
    }
    // Tests the touch count rather than running slots, so a single reported touch keeps the mouse
    // out for that frame.
    if (count == 0 && EmulateMouse) handleMouse();
}

void DragObserver::handleMouse() {
    const Input& in = Input::get();
    const glm::vec2 mouse = in.mousePosition();
    const bool left = in.mouseButtonDown(0), right = in.mouseButtonDown(1);
    // One button holds the mouse's touch at a time: a second button pressed
    // meanwhile would otherwise restart the touch, and the first collider would
    // never hear its touch-up.
    if ((left || right) && mouseButton < 0) {
        glm::vec3 pos(mouse, 0.0f);
        ObserverCollider* hit = runHitTest(pos);
        // The left button wins when both go down in the same frame.
        mouseButton = left ? 0 : 1;
        // The mouse passes -1 where a platform touch passes its index in the input's list.
        mouseTouch->BeginTouch(virtualMouseTouch, -1, pos, hit, lastHit, physicsHit);
        return;
    }
    if (mouseButton < 0) return;  // nothing held: nothing to move or release
    if (in.mouseButtonUp(mouseButton)) {
        // Converts without a hit test: the collider was fixed at the press, so a release elsewhere
        // still goes to it.
        mouseTouch->EndTouch(-1, screenToWorld(mouse));
        mouseButton = -1;
        return;
    }
    const glm::vec3 world = screenToWorld(mouse);
    // Exact comparison: a mouse at rest gives the same world position and so causes no move.
    if (world != mouseTouch->LastPos) mouseTouch->MoveTouch(-1, world);
}

// Slot lookups

int DragObserver::GetNextTouch(int startTouch) const {
    // The search starts after startTouch, so -1 begins at slot 0 and anything lower is clamped
    // there. Passing the last slot gives -1, which ends a loop over running touches.
    for (int i = std::max(startTouch + 1, 0); i < MaxTouchCount; ++i)
        if (Touches[static_cast<std::size_t>(i)].Running) return i;
    return -1;
}

int DragObserver::GetNextNonMultiTouch(int startTouch) const {
    for (int i = std::max(startTouch + 1, 0); i < MaxTouchCount; ++i) {
        const ObserverTouch& t = Touches[static_cast<std::size_t>(i)];
        if (t.Running && !t.MultiTouch) return i;
    }
    return -1;
}

// Takes the lowest idle slot, so slots are reused as soon as their touch stops running.
int DragObserver::FindAvailableTouch() const {
    for (int i = 0; i < MaxTouchCount; ++i)
        if (!Touches[static_cast<std::size_t>(i)].Running) return i;
    return -1;
}

int DragObserver::FindObserverTouch(int fingerId) const {
    for (int i = 0; i < MaxTouchCount; ++i) {
        const ObserverTouch& t = Touches[static_cast<std::size_t>(i)];
        // Running is checked first because an idle slot may still hold the id of an earlier
        // finger.
        if (t.Running && t.FingerId == fingerId) return i;
    }
    return -1;
}

int DragObserver::FindObserverTouch(const ObserverCollider* collider) const {
    // Without this, null would match a running touch that landed on no collider.
    if (!collider) return -1;
    for (int i = 0; i < MaxTouchCount; ++i) {
        const ObserverTouch& t = Touches[static_cast<std::size_t>(i)];
        if (t.Running && t.TouchCollider == collider) return i;
    }
    return -1;
}

int DragObserver::FindObserverMultiTouch(int fingerId) const {
    for (int i = 0; i < MaxTouchCount; ++i) {
        const ObserverTouch& t = Touches[static_cast<std::size_t>(i)];
        // Returns the finger's touch slot, not the index of its group; the group is in that slot's
        // MultiTouchId.
        if (t.Running && t.FingerId == fingerId && t.MultiTouch) return i;
    }
    return -1;
}

int DragObserver::FindAvailableMultiTouch() const {
    for (int i = 0; i < MaxTouchCount; ++i)
        if (!MultiTouches[static_cast<std::size_t>(i)].Running) return i;
    return -1;
}

// Groups

ObserverMultiTouch* DragObserver::CreateMultiTouch(std::span<const int> touchesIdxs) {
    if (touchesIdxs.size() > static_cast<std::size_t>(MaxTouchCount)) {
        Log::error("INPUT: CreateMultiTouch takes at most " + std::to_string(MaxTouchCount) + " touches, not " +
                   std::to_string(touchesIdxs.size()));
        return nullptr;
    }
    // All indices are checked before a group is taken, so a bad one leaves no slot half bound.
    for (int idx : touchesIdxs)
        if (idx < 0 || idx >= MaxTouchCount) {
            Log::error("INPUT: CreateMultiTouch: there is no touch slot " + std::to_string(idx));
            return nullptr;
        }
    int g = FindAvailableMultiTouch();
    if (g < 0) return nullptr;
    ObserverMultiTouch& group = MultiTouches[static_cast<std::size_t>(g)];
    group.CreateMultiTouch();
    group.TouchCount = static_cast<int>(touchesIdxs.size());
    // Clears members of the group's earlier use, since only the first TouchCount entries are
    // written below.
    group.Touches.fill(nullptr);
    for (std::size_t i = 0; i < touchesIdxs.size(); ++i) {
        ObserverTouch& t = Touches[static_cast<std::size_t>(touchesIdxs[i])];
        t.MultiTouch = true;
        t.MultiTouchId = g;
        // The group points into the dispatcher's own array. For indices 2 and 5 with group 0 free,
        // entries 0 and 1 point at slots 2 and 5, and both slots get MultiTouchId 0.
        group.Touches[i] = &t;
    }
    return &group;
}

// Diagnostics and script targets

void DragObserver::DebugLog() const {
    int touches = 0, groups = 0;
    for (const ObserverTouch& t : Touches) touches += t.Running ? 1 : 0;
    for (const ObserverMultiTouch& g : MultiTouches) groups += g.Running ? 1 : 0;
    Log::info("Touches: " + std::to_string(touches) + "; MultiTouches: " + std::to_string(groups));
}

std::optional<glm::vec2> DragObserver::screenPositionOf(std::string_view objectName) const {
    Camera* cam = camera();
    if (!cam || !cam->isActiveAndEnabled()) return std::nullopt;
    for (ObserverCollider* c : observerClients) {
        // Names may repeat: the search goes on past a match that is out of view and returns the
        // first one in view.
        if (!c->isActiveAndEnabled() || c->gameObject().name() != objectName) continue;
        ObserverCollider::Box box = c->RecalculateBounds();
        const glm::vec3 s = cam->worldToScreenPoint(box.center);
        const glm::vec4 r = cam->pixelRect();
        // pixelRect holds x, y, width and height. The left and bottom edges count as inside, the
        // right and top ones do not: with x 0 and width 800, 799 is in view and 800 is not.
        const bool inView = s.x >= r.x && s.x < r.x + r.z && s.y >= r.y && s.y < r.y + r.w;
        // A perspective camera can also project a point behind it into the rectangle, so its depth
        // must be positive.
        const bool inFront = cam->orthographic() || s.z > 0.0f;
        if (inView && inFront) return glm::vec2(s.x, s.y);
    }
    return std::nullopt;
}

}  // namespace gr
