#pragma once
// The engine: the object table, the frame loop, scenes, time and the by-name
// call machinery. One Engine exists at a time; Engine::current() reaches it
// from components, the way the game's code expects a platform to be there.

#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Systems.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

namespace gr {

class Resources;
class SceneLoader;
class Settings;
class TypeRegistry;
struct MethodInfo;

struct EngineDef {
    TypeRegistry* registry = nullptr;   // default: TypeRegistry::global()
    Resources* resources = nullptr;     // default: none (scenes and templates unavailable)
    std::uint64_t seed = 1;
    bool headless = true;
};
EngineDef defaultEngineDef();

class Engine {
public:
    static constexpr std::size_t kReservedObjects = 4096;     // object table slots before it grows
    static constexpr std::size_t kReservedComponents = 8192;  // update list entries before it grows

    explicit Engine(const EngineDef& def = defaultEngineDef());
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& current();
    static Engine* currentOrNull();

    // Time and randomness
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    void setTimeScale(float scale);
    Random& random() { return random_; }

    // Objects
    // A new, active object made by code (create and enable run at once).
    GameObject* createObject(std::string_view name, GameObject* parent = nullptr);
    GameObject* resolve(ObjectId id) const;
    // The first active object of the loaded scenes with that name; a name with
    // '/' is a path from a root ("a/b/c"). A lookup that finds nothing logs
    // "SCENE: [path] not found" once per path and scene load, so a scene that
    // lacks what the code asks for says so instead of failing quietly.
    GameObject* find(std::string_view nameOrPath) const;
    // The same lookup for objects that may rightly be absent (reports, probes):
    // a miss says nothing.
    GameObject* findIfPresent(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    const std::vector<GameObject*>& roots() const { return roots_; }
    std::size_t objectCount() const { return liveObjects_; }

    // Templates by resource path ("prefabs/..."); the copy is named after the
    // template with "(Clone)". nullptr (and an error line) when it cannot load.
    GameObject* instantiate(std::string_view templatePath, const glm::vec3& position, const glm::quat& rotation,
                            GameObject* parent = nullptr);
    GameObject* instantiate(std::string_view templatePath, GameObject* parent = nullptr);
    // Reads a template and keeps `copies` built copies ready, so its first
    // instantiations in play build nothing. False (and an error line) when it cannot load.
    bool prepareTemplate(std::string_view templatePath, std::size_t copies = 1);
    // Makes every component under `root` ready the same way (onPrepare), active
    // or not: for objects that wait inactive until mid-run (pool members, a
    // truck's hidden power-up effect). Preparing twice does no harm.
    static void prepareAllIn(GameObject& root);

    // Destruction happens at the end of the frame (or after a delay of scaled time).
    void destroy(GameObject* obj, float delay = 0.0f);
    void destroy(Component* component);
    void dontDestroyOnLoad(GameObject* obj);

    // Scenes: "Gameplay" is also reached as "GamePlay".
    void loadScene(std::string_view name);      // at the end of this frame
    bool loadSceneNow(std::string_view name);   // start-up and tests
    const std::string& sceneName() const { return sceneName_; }
    bool sceneLoadPending() const { return !requestedScene_.empty(); }

    // The frame, in the order of design: input, physics, first frames, updates,
    // routines and delayed calls, late updates, rendering, end of frame.
    void runFrame(double unscaledDeltaTime);
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Systems
    void setInput(IInputSystem* s) { input_ = s; }
    void setPhysics(IPhysicsSystem* s) { physics_ = s; }
    void setRenderer(IRenderSystem* s) { renderer_ = s; }
    void addService(IFrameService* s);
    void removeService(IFrameService* s);
    IPhysicsSystem* physics() const { return physics_; }
    IRenderSystem* renderer() const { return renderer_; }
    void setSettings(Settings* s) { settings_ = s; }
    Settings* settings() const { return settings_; }
    Resources* resources() const { return resources_; }
    TypeRegistry& registry() const { return *registry_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneLoader& loader() { return *loader_; }
    bool headless() const { return headless_; }

    // Calls a registered method (message, delayed call or routine) on a
    // component, catching what it throws.
    void callMethod(Component& c, const MethodInfo& m, const Value& arg);

    // Runs a component callback, logging an exception as an error line.
    template <class F>
    void guard(Component& c, const char* hook, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            reportFailure(c, hook, e.what());
        } catch (...) {
            reportFailure(c, hook, "unknown exception");
        }
    }

    // Walks every object of the loaded scenes, depth first, in scene order.
    template <class F>
    void forEachObject(F&& f) const {
        for (std::size_t i = 0; i < roots_.size(); ++i) forEachIn(*roots_[i], f);
    }

    // Used by the loader and the object model.
    GameObject* newObject(std::string_view name, GameObject* parent);  // not yet placed in the scene
    void place(GameObject& root);                                       // place and activate a built tree
    void unlistRoot(GameObject& root);                                  // a built root that will not be placed
    // A kept object back in the table under a new handle (a root, or under parent).
    void adopt(std::unique_ptr<GameObject> obj, GameObject* parent, bool isRoot);
    // Takes a dead object out of the table (its handle goes stale) without freeing it.
    std::unique_ptr<GameObject> retire(GameObject& obj);
    void registerComponent(Component& c);
    void objectActivated(GameObject& obj);
    void objectDeactivated(GameObject& obj);
    void componentEnabled(Component& c);
    void componentDisabled(Component& c);
    void rootsChanged(GameObject& obj);
    int currentSceneId() const { return sceneId_; }

    // Walks a subtree, depth first, parents before children.
    template <class F>
    static void forEachIn(GameObject& o, F&& f) {
        f(o);
        const auto& ch = o.transform().children();
        for (std::size_t i = 0; i < ch.size(); ++i) forEachIn(ch[i]->gameObject(), f);
    }

private:
    GameObject* list(std::unique_ptr<GameObject> obj);  // a slot and a fresh handle for it
    void attach(GameObject& o, GameObject* parent);     // under parent, or a root

    void reportFailure(Component& c, const char* hook, const char* what);
    void advanceClocks(double unscaledDeltaTime);
    void stepPhysics();
    void runFirstFrames();
    void runUpdates();
    void runLateUpdates();
    void flushDestroyed();
    void loadRequestedScene();
    void destroyNow(GameObject& obj);
    void destroyComponentNow(Component& c);
    void releaseObject(GameObject& obj);
    void unloadScene();
    GameObject* findByName(GameObject& o, std::string_view name) const;
    void reportMissing(std::string_view nameOrPath) const;

    struct Slot {
        std::unique_ptr<GameObject> object;
        std::uint32_t generation = 1;
    };
    struct TimedDestroy {
        ObjectId id;
        double due;
    };

    TypeRegistry* registry_;
    Resources* resources_;
    Settings* settings_ = nullptr;
    std::unique_ptr<SceneLoader> loader_;
    Time time_;
    Random random_;
    Scheduler scheduler_;
    bool headless_;

    std::vector<Slot> slots_;                 // index 0 unused: ObjectId 0 is none
    std::vector<std::uint32_t> freeSlots_;
    std::vector<GameObject*> roots_;
    std::size_t liveObjects_ = 0;

    std::vector<Component*> components_;      // the update list; nulls are compacted at frame end
    std::vector<Component*> firstFramePending_;
    bool componentsDirty_ = false;

    std::vector<GameObject*> destroyOrder_;   // scratch of destroyNow, reused so destruction allocates nothing
    int destroyDepth_ = 0;

    std::vector<ObjectId> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<TimedDestroy> timedDestroys_;

    IInputSystem* input_ = nullptr;
    IPhysicsSystem* physics_ = nullptr;
    IRenderSystem* renderer_ = nullptr;
    std::vector<IFrameService*> services_;

    double physicsAccumulator_ = 0.0;
    double scaledDelta_ = 0.0;
    std::string sceneName_;
    std::string requestedScene_;
    // Paths whose miss was logged since the last scene load. Transparent
    // hashing finds a path by its view, so a miss repeated every frame allocates nothing.
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    mutable std::unordered_set<std::string, PathHash, std::equal_to<>> missingLogged_;
    int sceneId_ = 0;
    bool quitRequested_ = false;
};

template <class T>
T& GameObject::addComponent() {
    const ComponentType* type = engine().registry().template findType<T>();
    assert(type && "addComponent<T>: T is not registered");
    return *static_cast<T*>(addComponent(*type));
}

}  // namespace gr
