#pragma once
// A scene object: name, tag, layer, active flag, transform, ordered children
// and components. Objects live in the engine's object table and are referred to
// by ObjectId / ObjectRef wherever a reference may outlive them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Transform.h"
#include "platform/core/Value.h"

namespace gr {

class Engine;
class ComponentType;
struct ObjectDef;
struct TemplateRecipe;

enum class SendMode { Optional, Required };  // a required message with no receiver logs an error

class GameObject {
public:
    GameObject(Engine& engine, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    Engine& engine() const { return *engine_; }
    ObjectId id() const { return id_; }

    const std::string& name() const { return name_; }
    void setName(std::string_view name) { name_.assign(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string_view tag) { tag_.assign(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    // Path from the scene root, "a/b/c".
    std::string path() const;

    // Components
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* addComponent(const ComponentType& type);
    template <class T>
    T& addComponent();  // T must be registered
    template <class T>
    T* getComponent() const;
    template <class T>
    void getComponents(std::vector<T*>& out) const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    Component* getComponent(std::string_view typeName) const;

    // Object messages by method name, with at most one argument. Every component
    // of an active object that registered the name receives it. Returns whether
    // any component received it.
    bool sendMessage(std::string_view method, const Value& arg = {}, SendMode mode = SendMode::Optional);
    bool sendMessageUpwards(std::string_view method, const Value& arg = {}, SendMode mode = SendMode::Optional);
    bool broadcastMessage(std::string_view method, const Value& arg = {}, SendMode mode = SendMode::Optional);

    bool isDestroying() const { return destroying_; }
    bool persistent() const { return persistent_; }
    int sceneId() const { return sceneId_; }

private:
    friend class Engine;
    friend class Transform;
    friend class SceneLoader;

    void parentChanged();
    void updateActiveInHierarchy(bool parentActive);
    bool deliver(Name method, const Value& arg);
    bool broadcastInto(Name method, const Value& arg);

    Engine* engine_;
    ObjectId id_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // becomes true when the engine activates it
    bool destroying_ = false;
    bool persistent_ = false;          // survives scene loads
    bool live_ = false;                // placed in the scene (activation allowed)
    int sceneId_ = 0;
    const ObjectDef* templateNode_ = nullptr;  // the template node it was built from (copies of templates)
    TemplateRecipe* recipe_ = nullptr;          // on the root of a template's copy
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Template members

template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
}

template <class T>
void GameObject::getComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* ch : transform_.children())
        if (T* t = ch->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    getComponents<T>(out);
    for (Transform* ch : transform_.children()) ch->gameObject().getComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* ComponentRef<T>::get() const {
    GameObject* o = obj_.get();
    return o ? o->getComponent<T>() : nullptr;
}

template <class T>
void ComponentRef<T>::set(T* c) {
    obj_.set(c ? &c->gameObject() : nullptr);
}

template <class T>
bool ComponentRef<T>::accepts(GameObject& obj) {
    return obj.getComponent<T>() != nullptr;
}

}  // namespace gr
