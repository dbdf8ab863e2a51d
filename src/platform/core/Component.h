#pragma once
// A component: behaviour attached to a scene object. The engine calls the
// lifecycle hooks in the order of the frame (see Engine::runFrame):
//   onCreate      once, when the object first becomes active in the hierarchy
//   onEnable      after create, and on every activation / enabling
//   onFirstFrame  once, before the first onUpdate, in the frame after creation
//   onPhysicsStep every fixed physics step
//   onUpdate      every frame
//   onLateUpdate  every frame, after routines and delayed calls
//   onDisable     on deactivation, disabling, destruction, scene unload
//   onDestroy     last
// Constructors set defaults only: the loader also builds throwaway components
// to check scene files.

#include <cstdint>
#include <string_view>

#include "platform/core/Name.h"
#include "platform/core/Routine.h"
#include "platform/core/Value.h"

namespace gr {

class ComponentType;
class Engine;
class GameObject;
class Transform;
class Collider;
struct Collision;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const ComponentType& type() const { return *type_; }
    const std::string& typeName() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Lifecycle hooks
    // Made ready ahead of play: a copy of a template (Engine::prepareTemplate)
    // or an object waiting inactive for its first use (Engine::prepareAllIn).
    // Fields are set, nothing may have run; take the memory play will need.
    // It can come more than once: taking what is already there is a no-op.
    virtual void onPrepare() {}
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onFirstFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Contacts (physics)
    virtual void onTriggerEnter(Collider& other) {}
    virtual void onTriggerExit(Collider& other) {}
    virtual void onCollisionEnter(const Collision& collision) {}

    // Delayed calls by method name, in scaled time; they keep running while the
    // component is disabled and end when its object is destroyed.
    void invoke(std::string_view method, float delay);
    void invokeRepeating(std::string_view method, float delay, float rate);
    void cancelInvoke();
    void cancelInvoke(std::string_view method);
    bool isInvoking() const;
    bool isInvoking(std::string_view method) const;

    // Timed routines; they stop when the object is deactivated or destroyed.
    RoutineId startRoutine(Routine routine);
    RoutineId startRoutine(std::string_view name, const Value& arg = {});
    void stopRoutine(RoutineId id);
    void stopRoutine(std::string_view name);
    void stopAllRoutines();

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneLoader;
    friend class ComponentType;

    GameObject* owner_ = nullptr;
    const ComponentType* type_ = nullptr;
    std::uint64_t createdFrame_ = 0;  // the frame in which it was made; first frame comes later
    std::uint32_t listIndex_ = 0;     // slot in the engine's update list
    bool enabled_ = true;
    bool created_ = false;            // onCreate has run
    bool enabledCalled_ = false;      // onEnable ran without a matching onDisable
    bool firstFrameDone_ = false;
    bool pendingFirstFrame_ = false;
    bool destroyed_ = false;
};

}  // namespace gr
