#pragma once
// Recycles scene objects so a run never creates or destroys its frequent items.
//
// Array form (the game's pools): a fixed array of scene objects; a member is
// free exactly when it is inactive, and goes back to the pool by deactivating
// itself. Spawning allocates nothing.
//
// Growing form: made from an object template, with explicit release.

#include <functional>
#include <random>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/ObjectRef.h"

namespace gr {

class GameObject;

class GameObjectPool {
public:
    // An exhausted pool must not spin: after this many draws per member the
    // random spawn falls back to the first-inactive scan.
    static constexpr int kRandomDrawsPerMember = 4;

    // Array form. `target` is kept as given (the same members, in order).
    GameObjectPool(std::vector<GameObject*> target, bool SetActive);
    // Growing form, without or with a template (a resource path).
    GameObjectPool(unsigned initialCapacity, std::function<void(GameObject*)> initAction, bool SetActive);
    GameObjectPool(std::string templatePath, unsigned initialCapacity, std::function<void(GameObject*)> initAction,
                   bool SetActive);

    // A random inactive member, placed and activated; member 0 unchanged when none is free.
    GameObject* SpawnRandom(const glm::vec3& position, const glm::quat& rotation);
    // The first inactive member, placed (rotated only when isRotate) and activated;
    // member 0 unchanged when none is free.
    GameObject* Spawn(const glm::vec3& position, const glm::quat& rotation, bool isRotate);
    void SetActive(GameObject* target, bool value);

    // Growing form
    GameObject* Spawn1(const glm::vec3& position, const glm::quat& rotation);
    bool Destroy(GameObject* target);
    void DestroyAll();
    void Clear();
    void ForEach(const std::function<void(GameObject*)>& action, bool activeOnly);
    void InsertToPool(GameObject* target);
    const std::string& templateObject() const { return templatePath_; }
    int numActive() const { return static_cast<int>(all_.size()) - static_cast<int>(available_.size()); }
    int numAvailable() const { return static_cast<int>(available_.size()); }

    // Array form
    int poolLength() const { return poolLength_; }
    GameObject* member(int i) const;
    int activeCount() const;
    // Seeds this pool's generator (the game seeds it from the engine's random numbers,
    // so runs with one seed repeat exactly).
    void seed(std::uint64_t s) { rnd_.seed(s); }

private:
    GameObject* placeAndActivate(GameObject* m, const glm::vec3& position, const glm::quat* rotation);
    GameObject* firstMember() const;

    std::string templatePath_;
    std::vector<ObjectRef> available_;  // stack
    std::vector<ObjectRef> all_;
    std::mt19937_64 rnd_;
    std::function<void(GameObject*)> initAction_;
    bool setActiveRecursively_ = true;
    std::vector<ObjectRef> RandomPool_;
    int poolLength_ = 0;
};

}  // namespace gr
