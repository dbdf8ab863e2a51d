/*
 * Keeps an object's active state in step with its ancestors, owns its components and passes
 * messages by name along the transform tree. A changed flag or parent leads to
 * updateActiveInHierarchy, which recomputes the state, tells the engine and walks down the
 * children only if the result flipped. The send methods turn their text into a Name once, then
 * call deliver on each object they reach.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace gr {

GameObject::GameObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Until the object is live only its own flag is recorded; the hierarchy state and the engine
    // are left alone.
    if (!live_) return;
    Transform* p = transform_.parent();
    // A root has no parent and counts as standing under an active one.
    updateActiveInHierarchy(p ? p->gameObject().activeInHierarchy_ : true);
}

void GameObject::parentChanged() {
    engine_->rootsChanged(*this);
    if (!live_) return;
    Transform* p = transform_.parent();
    updateActiveInHierarchy(p ? p->gameObject().activeInHierarchy_ : true);
}

void GameObject::updateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_ && !destroying_;
    // Children depend on this object only through activeInHierarchy_, so an unchanged value ends
    // the walk here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now)
        engine_->objectActivated(*this);
    else
        engine_->objectDeactivated(*this);
    // Callbacks above may reparent or destroy children: walk by index, re-reading the list.
    for (std::size_t i = 0; i < transform_.children().size(); ++i) {
        GameObject& c = transform_.children()[i]->gameObject();
        // Passes the member, not now: a callback may have switched this object in the meantime,
        // and the children must follow the latest state.
        if (c.live_) c.updateActiveInHierarchy(activeInHierarchy_);
    }
}

std::string GameObject::path() const {
    std::string p = name_;
    // Builds from the leaf up by prepending: for c under b under a, p goes "c", "b/c", "a/b/c".
    for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->gameObject().name_ + "/" + p;
    return p;
}

Component* GameObject::addComponent(const ComponentType& type) {
    std::unique_ptr<Component> c = type.create();
    // Stays valid when components_ grows, since the vector moves only the owning pointers.
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    engine_->registerComponent(*raw);
    if (live_ && activeInHierarchy_) engine_->objectActivated(*this);  // create/enable what has not run yet
    return raw;
}

Component* GameObject::getComponent(std::string_view typeName) const {
    for (const auto& c : components_)
        if (!c->destroyed_ && c->type().name() == typeName) return c.get();
    return nullptr;
}

bool GameObject::deliver(Name method, const Value& arg) {
    if (!activeInHierarchy_ || destroying_) return false;
    bool received = false;
    // Count first: a receiver may add components.
    const std::size_t n = components_.size();
    // n keeps components added by a receiver out of this delivery; the size check covers a list
    // that shrank during a call.
    for (std::size_t i = 0; i < n && i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        const MethodInfo* m = c.type().method(method);
        if (!m) continue;
        // Having the method registered counts as receiving, whatever the call does.
        received = true;
        engine_->callMethod(c, *m, arg);
    }
    return received;
}

static void noReceiver(std::string_view method, const GameObject& obj) {
    Log::error("MESSAGE: '" + std::string(method) + "' has no receiver on [" + obj.path() + "]");
}

bool GameObject::sendMessage(std::string_view method, const Value& arg, SendMode mode) {
    Name n = Name::find(method);  // a name nobody registered cannot have a receiver
    bool received = n.valid() && deliver(n, arg);
    if (!received && mode == SendMode::Required) noReceiver(method, *this);
    return received;
}

bool GameObject::sendMessageUpwards(std::string_view method, const Value& arg, SendMode mode) {
    Name n = Name::find(method);
    // The |= below still evaluates deliver after a hit, so one receiver doesn't stop the message
    // on its way to the root.
    bool received = false;
    if (n.valid())
        for (Transform* t = &transform_; t; t = t->parent()) received |= t->gameObject().deliver(n, arg);
    if (!received && mode == SendMode::Required) noReceiver(method, *this);
    return received;
}

// Parent before children, depth first; the child list is read again at each step because a
// receiver may change it.
bool GameObject::broadcastInto(Name method, const Value& arg) {
    bool received = deliver(method, arg);
    for (std::size_t i = 0; i < transform_.children().size(); ++i)
        received |= transform_.children()[i]->gameObject().broadcastInto(method, arg);
    return received;
}

bool GameObject::broadcastMessage(std::string_view method, const Value& arg, SendMode mode) {
    Name n = Name::find(method);
    bool received = n.valid() && broadcastInto(n, arg);
    if (!received && mode == SendMode::Required) noReceiver(method, *this);
    return received;
}

// ObjectRef lives here: it needs the engine's table.
GameObject* ObjectRef::get() const {
    if (id_.isNone()) return nullptr;
    Engine* e = Engine::currentOrNull();
    return e ? e->resolve(id_) : nullptr;
}

void ObjectRef::set(GameObject* obj) { id_ = obj ? obj->id() : ObjectId{}; }

Json FieldCodec<ObjectRef>::write(const ObjectRef& v) {
    // An empty reference and one whose target is gone both come out as null.
    GameObject* o = v.get();
    return o ? Json(o->path()) : Json(nullptr);
}

}  // namespace gr
