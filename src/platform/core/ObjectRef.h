#pragma once
// References from components to scene objects that may die first. A reference
// resolves through the object table, so a destroyed target reads as nullptr.

#include "platform/core/ObjectId.h"

namespace gr {

class GameObject;

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(GameObject* obj) { set(obj); }  // NOLINT(google-explicit-constructor): a ref is made from an object

    GameObject* get() const;
    void set(GameObject* obj);
    void reset() { id_ = {}; }
    ObjectId id() const { return id_; }

    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.id_ == b.id_; }

private:
    ObjectId id_;
};

// A reference to an object together with the component of type T it carries.
template <class T>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(T* c) { set(c); }  // NOLINT(google-explicit-constructor)

    T* get() const;
    void set(T* c);
    ObjectRef& object() { return obj_; }
    const ObjectRef& object() const { return obj_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    static bool accepts(GameObject& obj);

private:
    ObjectRef obj_;
};

}  // namespace gr
