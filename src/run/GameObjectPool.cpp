/*
 * Hands out scene objects for reuse in two separate ways that share only placement and activation.
 * The array form walks or randomly draws from RandomPool_ and reads each member's active flag to
 * tell whether it is free, so it keeps no list of free ones. The growing form instead keeps
 * released objects in available_ and the ones it created in all_, and instantiates the template
 * when available_ has nothing to give. Objects are held through ObjectRef, so each use checks for
 * null first.
 */
#include "run/GameObjectPool.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace gr {

namespace {
std::uint64_t seedFromEngine() {
    Engine* e = Engine::currentOrNull();
    // Without a running engine the seed is a fixed 1, so such pools all draw the same sequence.
    return e ? static_cast<std::uint64_t>(e->random().range(0, 0x7fffffff)) : 1u;
}
}  // namespace

GameObjectPool::GameObjectPool(std::vector<GameObject*> target, bool SetActive)
    : rnd_(seedFromEngine()), setActiveRecursively_(SetActive) {
    RandomPool_.reserve(target.size());
    for (GameObject* o : target) {
        // A null entry still takes a slot, which keeps member indices equal to positions in the
        // given array.
        RandomPool_.emplace_back(o);
        // Members wait inactive for their first spawn; they take what they need
        // (effect buffers, own materials) here, so that spawn mid-run allocates nothing.
        if (o) Engine::prepareAllIn(*o);
    }
    poolLength_ = static_cast<int>(RandomPool_.size());
}

GameObjectPool::GameObjectPool(unsigned initialCapacity, std::function<void(GameObject*)> initAction, bool SetActive)
    : rnd_(seedFromEngine()), initAction_(std::move(initAction)), setActiveRecursively_(SetActive) {
    available_.reserve(initialCapacity);
    all_.reserve(initialCapacity);
}

GameObjectPool::GameObjectPool(std::string templatePath, unsigned initialCapacity,
                               std::function<void(GameObject*)> initAction, bool SetActive)
    : GameObjectPool(initialCapacity, std::move(initAction), SetActive) {
    // A delegating constructor cannot initialise members as well, so the path is set here in the
    // body.
    templatePath_ = std::move(templatePath);
}

GameObject* GameObjectPool::member(int i) const {
    return i >= 0 && i < poolLength_ ? RandomPool_[static_cast<std::size_t>(i)].get() : nullptr;
}

GameObject* GameObjectPool::firstMember() const { return member(0); }

int GameObjectPool::activeCount() const {
    int n = 0;
    for (const ObjectRef& r : RandomPool_)
        if (GameObject* o = r.get(); o && o->activeSelf()) ++n;
    return n;
}

void GameObjectPool::SetActive(GameObject* target, bool value) {
    // Both ways switch the object and its children; the engine has one activation.
    if (target) target->setActive(value);
}

GameObject* GameObjectPool::placeAndActivate(GameObject* m, const glm::vec3& position, const glm::quat* rotation) {
    // Placed before it is switched on, so the object never becomes active at the spot where it was
    // last used. A null rotation keeps the one it had.
    m->transform().setPosition(position);
    if (rotation) m->transform().setRotation(*rotation);
    SetActive(m, true);
    return m;
}

GameObject* GameObjectPool::SpawnRandom(const glm::vec3& position, const glm::quat& rotation) {
    if (poolLength_ <= 0) return nullptr;
    std::uniform_int_distribution<int> pick(0, poolLength_ - 1);
    // Bounds the random phase: a pool of 5 draws at most 20 times, repeats included, before the
    // ordered scan takes over.
    const int maxDraws = kRandomDrawsPerMember * poolLength_;
    for (int draw = 0; draw < maxDraws; ++draw) {
        GameObject* m = RandomPool_[static_cast<std::size_t>(pick(rnd_))].get();
        if (m && !m->activeSelf()) return placeAndActivate(m, position, &rotation);
    }
    // Nearly or wholly exhausted: the scan finds the last free member, or none.
    for (const ObjectRef& r : RandomPool_)
        if (GameObject* m = r.get(); m && !m->activeSelf()) return placeAndActivate(m, position, &rotation);
    return firstMember();
}

GameObject* GameObjectPool::Spawn(const glm::vec3& position, const glm::quat& rotation, bool isRotate) {
    for (const ObjectRef& r : RandomPool_)
        if (GameObject* m = r.get(); m && !m->activeSelf()) return placeAndActivate(m, position, isRotate ? &rotation : nullptr);
    return firstMember();
}

GameObject* GameObjectPool::Spawn1(const glm::vec3& position, const glm::quat& rotation) {
    // The most recently released object is reused first, taken from the back of the stack.
    while (!available_.empty()) {
        GameObject* o = available_.back().get();
        available_.pop_back();
        if (o) return placeAndActivate(o, position, &rotation);  // a released object destroyed meanwhile is dropped
    }
    Engine* e = Engine::currentOrNull();
    GameObject* o = e ? e->instantiate(templatePath_, position, rotation) : nullptr;
    if (!o) return nullptr;
    Log::info("object instantialted");
    // Runs once per object, when it is created; an object reused from available_ does not pass
    // through here again.
    if (initAction_) initAction_(o);
    all_.emplace_back(o);
    return o;
}

bool GameObjectPool::Destroy(GameObject* target) {
    // A second release of the same object is refused, since two entries in available_ would let
    // Spawn1 give one object to two users.
    for (const ObjectRef& r : available_)
        if (r.get() == target) return false;
    available_.emplace_back(target);
    SetActive(target, false);
    return true;
}

void GameObjectPool::DestroyAll() {
    // Destroy appends to available_ and leaves all_ alone, so this loop stays valid. Inactive
    // objects are passed over.
    for (const ObjectRef& r : all_)
        if (GameObject* o = r.get(); o && o->activeSelf()) Destroy(o);
}

void GameObjectPool::Clear() {
    // Must come before the lists are emptied, because it finds the objects to deactivate through
    // all_.
    DestroyAll();
    available_.clear();
    all_.clear();
}

void GameObjectPool::ForEach(const std::function<void(GameObject*)>& action, bool activeOnly) {
    // The action must not call Spawn1 or Clear on this pool: both change the vector being walked.
    for (const ObjectRef& r : all_)
        if (GameObject* o = r.get(); o && (!activeOnly || o->activeSelf())) action(o);
}

void GameObjectPool::InsertToPool(GameObject* target) { available_.emplace_back(target); }

}  // namespace gr
