/*
 * Keeps the scene's objects and drives them through the frame. Objects live in slots reached by
 * index and generation; creation first lists and attaches an object, then place makes its tree
 * live and lets the lifecycle hooks run. Destruction asked for during play is queued and done at
 * the end of the frame, before a requested scene is loaded. The update and first-frame lists hold
 * plain component pointers: a component that goes leaves a null, and the gaps are closed later, so
 * loops over these lists keep their positions while hooks add or remove components.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeRegistry.h"

namespace gr {

namespace {
// Set by the constructor and cleared at the end of the destructor; current() asserts that it is
// there, currentOrNull() may return null.
Engine* g_current = nullptr;
constexpr float kSmoothing = 0.2f;  // weight of the newest frame in the smoothed frame time
}  // namespace

EngineDef defaultEngineDef() { return EngineDef{}; }

Engine::Engine(const EngineDef& def)
    : registry_(def.registry ? def.registry : &TypeRegistry::global()),
      resources_(def.resources),
      random_(def.seed),
      scheduler_(*this),
      headless_(def.headless) {
    assert(!g_current && "one Engine at a time");
    g_current = this;
    loader_ = std::make_unique<SceneLoader>(*this);
    // Room is taken up front, so these lists do not reallocate during play until the reserved
    // counts are passed.
    slots_.reserve(kReservedObjects);
    slots_.emplace_back();  // index 0: none
    freeSlots_.reserve(kReservedObjects);
    roots_.reserve(kReservedObjects);
    components_.reserve(kReservedComponents);
    firstFramePending_.reserve(kReservedComponents);
    destroyQueue_.reserve(256);
    destroyOrder_.reserve(256);
    componentDestroyQueue_.reserve(64);
    timedDestroys_.reserve(256);
}

Engine::~Engine() {
    // Works on a copy, because destroyNow takes each root out of roots_.
    std::vector<GameObject*> all(roots_.begin(), roots_.end());
    for (GameObject* o : all)
        if (resolve(o->id())) destroyNow(*o);
    loader_->clearSpares();  // while the systems their components knew still exist
    scheduler_.clear();
    // Cleared last, so onDestroy hooks run by the loop above can still reach the engine through
    // current().
    g_current = nullptr;
}

Engine& Engine::current() {
    assert(g_current && "no Engine exists");
    return *g_current;
}

Engine* Engine::currentOrNull() { return g_current; }

// At 0 the scaled clock stands still while the unscaled one runs on. Negative values become 0, so
// scaled time cannot run backwards.
void Engine::setTimeScale(float scale) { time_.timeScale = std::max(0.0f, scale); }

// Objects

GameObject* Engine::list(std::unique_ptr<GameObject> obj) {
    std::uint32_t index;
    // The slot freed last is used first. retire has already raised its generation, so ids of the
    // previous object do not match the new one.
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.object = std::move(obj);
    GameObject* o = s.object.get();
    o->id_ = ObjectId{index, s.generation};
    o->sceneId_ = sceneId_;
    ++liveObjects_;
    return o;
}

void Engine::attach(GameObject& o, GameObject* parent) {
    if (parent)
        o.transform().setParent(&parent->transform(), false);
    else
        roots_.push_back(&o);
}

GameObject* Engine::newObject(std::string_view name, GameObject* parent) {
    // The object is listed and attached but not yet live: no hook runs until place is called on
    // it, which leaves time to set it up.
    GameObject* o = list(std::make_unique<GameObject>(*this, std::string(name)));
    attach(*o, parent);
    return o;
}

void Engine::adopt(std::unique_ptr<GameObject> obj, GameObject* parent, bool isRoot) {
    // The object gets a new id here, whatever id it carried before.
    GameObject* o = list(std::move(obj));
    if (isRoot) attach(*o, parent);  // a child keeps its place under its kept parent
}

void Engine::unlistRoot(GameObject& root) { roots_.erase(std::remove(roots_.begin(), roots_.end(), &root), roots_.end()); }

bool Engine::prepareTemplate(std::string_view templatePath, std::size_t copies) { return loader_->prebuild(templatePath, copies); }

void Engine::prepareAllIn(GameObject& root) {
    forEachIn(root, [](GameObject& o) {
        for (const auto& c : o.components()) c->onPrepare();
    });
}

void Engine::place(GameObject& root) {
    // The whole tree is marked live before any hook runs, so a hook that enables a component
    // elsewhere in the tree is not turned away by componentEnabled.
    forEachIn(root, [](GameObject& o) { o.live_ = true; });
    Transform* p = root.transform().parent();
    // A root counts as having an active parent; under an inactive parent the tree stays inactive
    // and its hooks wait.
    root.updateActiveInHierarchy(p ? p->gameObject().activeInHierarchy() : true);
}

GameObject* Engine::createObject(std::string_view name, GameObject* parent) {
    GameObject* o = newObject(name, parent);
    place(*o);
    return o;
}

GameObject* Engine::resolve(ObjectId id) const {
    // Index 0 stands for no object. Example: the object {5, 1} is destroyed and slot 5 moves to
    // generation 2, so the old id gives null even when the slot is in use again.
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.object.get() : nullptr;
}

GameObject* Engine::findByName(GameObject& o, std::string_view name) const {
    // An inactive object hides its whole subtree from the search. Otherwise the object itself is
    // tested before its children, depth first.
    if (!o.activeInHierarchy()) return nullptr;
    if (o.name() == name) return &o;
    for (Transform* c : o.transform().children())
        if (GameObject* f = findByName(c->gameObject(), name)) return f;
    return nullptr;
}

GameObject* Engine::find(std::string_view nameOrPath) const {
    GameObject* found = findIfPresent(nameOrPath);
    if (!found) reportMissing(nameOrPath);
    return found;
}

void Engine::reportMissing(std::string_view nameOrPath) const {
    // A name is reported once per scene, so a lookup repeated in each frame does not flood the
    // log.
    if (missingLogged_.find(nameOrPath) != missingLogged_.end()) return;
    missingLogged_.emplace(nameOrPath);
    Log::error("SCENE: [" + std::string(nameOrPath) + "] not found");
}

GameObject* Engine::findIfPresent(std::string_view nameOrPath) const {
    if (!nameOrPath.empty() && nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    // Without a slash the name may sit at any depth. With one, the search is tied to a root:
    // "A/B/C" needs an active root A, and "B/C" is then looked up below it.
    std::size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (GameObject* r : roots_)
            if (GameObject* f = findByName(*r, nameOrPath)) return f;
        return nullptr;
    }
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest = nameOrPath.substr(slash + 1);
    for (GameObject* r : roots_) {
        // Several roots can share a name, so the search goes on to the next one when the rest of
        // the path is not found below this one.
        if (!r->activeInHierarchy() || r->name() != first) continue;
        Transform* t = r->transform().find(rest);
        if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    forEachObject([&](GameObject& o) {
        // The walk is not cut short after a hit; the test on found keeps the first match.
        if (!found && o.activeInHierarchy() && o.compareTag(tag)) found = &o;
    });
    return found;
}

void Engine::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    forEachObject([&](GameObject& o) {
        // Matches are appended; what the caller already had in out stays there.
        if (o.activeInHierarchy() && o.compareTag(tag)) out.push_back(&o);
    });
}

void Engine::rootsChanged(GameObject& obj) {
    // Brings roots_ in line with the object's present parent. Both directions are checked against
    // the list, so a repeated call changes nothing.
    bool isRoot = obj.transform().parent() == nullptr;
    auto it = std::find(roots_.begin(), roots_.end(), &obj);
    if (isRoot && it == roots_.end()) roots_.push_back(&obj);
    if (!isRoot && it != roots_.end()) roots_.erase(it);
}

// A copy comes from the loader: a kept spare started afresh, or built from the definition.
GameObject* Engine::instantiate(std::string_view templatePath, const glm::vec3& position, const glm::quat& rotation,
                                GameObject* parent) {
    GameObject* root = loader_->buildTemplate(templatePath, parent);
    if (!root) return nullptr;
    // The pose is set before place, so onCreate and onEnable already see the copy where it
    // belongs.
    root->transform().setPosition(position);
    root->transform().setRotation(rotation);
    place(*root);
    return resolve(root->id());  // a create callback may have destroyed it already
}

GameObject* Engine::instantiate(std::string_view templatePath, GameObject* parent) {
    GameObject* root = loader_->buildTemplate(templatePath, parent);
    if (!root) return nullptr;
    place(*root);
    return resolve(root->id());
}

void Engine::destroy(GameObject* obj, float delay) {
    if (!obj) return;
    if (delay > 0.0f) {
        // Kept by id and due in scaled time: a delay of 2.5 at time 10 falls due at 12.5. If the
        // object is gone by then, the id no longer resolves and nothing happens.
        timedDestroys_.push_back({obj->id(), time_.time + delay});
        return;
    }
    // The flag keeps an object from being queued twice.
    if (obj->destroying_) return;
    obj->destroying_ = true;  // still alive until the end of the frame
    destroyQueue_.push_back(obj->id());
}

void Engine::destroy(Component* component) {
    if (!component || component->destroyed_) return;
    // Duplicates are searched for because destroyed_ is set only when the component is really
    // taken down. A second entry would point at freed memory by the time flushDestroyed reached
    // it.
    if (std::find(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), component) == componentDestroyQueue_.end())
        componentDestroyQueue_.push_back(component);
}

void Engine::dontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // The mark goes on the root, because unloadScene tests only roots; the whole tree around obj
    // is therefore kept.
    obj->transform().root().gameObject().persistent_ = true;
}

// Lifecycle

void Engine::registerComponent(Component& c) {
    // The frame number holds onFirstFrame back until a later frame, and listIndex_ lets the
    // component's entry be cleared without a search.
    c.createdFrame_ = time_.frameCount;
    c.listIndex_ = static_cast<std::uint32_t>(components_.size());
    components_.push_back(&c);
}

void Engine::objectActivated(GameObject& obj) {
    auto& comps = obj.components_;
    // Loops by index and reads the size anew each time, because a hook may add components to this
    // object.
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component& c = *comps[i];
        if (c.destroyed_) continue;
        if (!c.created_) {
            // The flag is set before the hook, so activation that comes around again from inside
            // onCreate does not run it twice.
            c.created_ = true;
            guard(c, "onCreate", [&] { c.onCreate(); });
            if (!obj.activeInHierarchy_) return;  // create deactivated its own object
        }
        if (c.enabled_ && !c.enabledCalled_) {
            c.enabledCalled_ = true;
            guard(c, "onEnable", [&] { c.onEnable(); });
            // onEnable may have deactivated the object; the remaining components then wait for the
            // next activation.
            if (!obj.activeInHierarchy_) return;
        }
        // Disabled components are queued as well; runFirstFrames holds them until they are
        // enabled.
        if (!c.firstFrameDone_ && !c.pendingFirstFrame_) {
            c.pendingFirstFrame_ = true;
            firstFramePending_.push_back(&c);
        }
    }
}

void Engine::objectDeactivated(GameObject& obj) {
    auto& comps = obj.components_;
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component& c = *comps[i];
        // Only a component that had its onEnable gets an onDisable, which keeps the two hooks in
        // pairs.
        if (c.enabledCalled_) {
            c.enabledCalled_ = false;
            guard(c, "onDisable", [&] { c.onDisable(); });
        }
    }
    scheduler_.stopAllOf(obj.id());
    if (physics_) physics_->objectDeactivated(obj);
}

void Engine::componentEnabled(Component& c) {
    GameObject& obj = *c.owner_;
    // Before the object is live and active, or before onCreate has run, enabling only leaves
    // enabled_ set; objectActivated calls onEnable when the time comes.
    if (!obj.live_ || !obj.activeInHierarchy_ || !c.created_ || c.enabledCalled_) return;
    c.enabledCalled_ = true;
    guard(c, "onEnable", [&] { c.onEnable(); });
    if (!c.firstFrameDone_ && !c.pendingFirstFrame_) {
        c.pendingFirstFrame_ = true;
        firstFramePending_.push_back(&c);
    }
}

void Engine::componentDisabled(Component& c) {
    // A component on an inactive object has already had its onDisable, so switching it off there
    // calls nothing.
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    guard(c, "onDisable", [&] { c.onDisable(); });
}

void Engine::addService(IFrameService* s) {
    // Services are updated in the order they were added; a second entry of the same one would
    // update it twice per frame.
    if (s && std::find(services_.begin(), services_.end(), s) == services_.end()) services_.push_back(s);
}

void Engine::removeService(IFrameService* s) { services_.erase(std::remove(services_.begin(), services_.end(), s), services_.end()); }

void Engine::callMethod(Component& c, const MethodInfo& m, const Value& arg) {
    if (c.destroyed_) return;
    if (m.isRoutine) {
        // A routine needs an active object, while a plain method below is called on an inactive
        // one too.
        if (!c.owner_->activeInHierarchy_) return;
        Routine r;
        guard(c, m.name.str().c_str(), [&] { r = m.start(c, arg); });
        if (r.valid()) scheduler_.start(c, std::move(r), m.name);
        return;
    }
    guard(c, m.name.str().c_str(), [&] { m.call(c, arg); });
}

void Engine::reportFailure(Component& c, const char* hook, const char* what) {
    Log::error("ENGINE: [" + c.gameObject().path() + "] " + c.typeName() + "." + hook + " failed: " + what);
}

// The frame

void Engine::runFrame(double unscaledDeltaTime) {
    // The clocks move first, so the stages below work with this frame's times.
    advanceClocks(unscaledDeltaTime);

    // 1. Input is polled once, so every component this frame sees the same touches, keys and tilt.
    if (input_) input_->poll(*this);

    // 2. Physics at the fixed step: components apply forces inside the step (Bullet clears
    //    them at every step), then the simulation, then the contacts it produced.
    stepPhysics();

    // 3. First-frame callbacks, exactly once, before a component's first update; objects
    //    made during the previous frame get theirs now.
    runFirstFrames();

    // 4. Per-frame updates, then the frame services (tweens) that move what updates asked for.
    runUpdates();

    // 5. Due delayed calls and timed routines, after the updates that may have started them.
    scheduler_.run();

    // 6. Late updates: followers (cameras) see the final positions of this frame.
    runLateUpdates();

    // 7. Rendering: cameras by depth, the UI, then the overlay passes.
    if (renderer_) renderer_->render(*this);

    // 8. End of frame: deferred destruction first, so a scene load never sees half-dead objects.
    flushDestroyed();
    loadRequestedScene();
}

void Engine::advanceClocks(double dt) {
    // A long stall is cut to kMaxFrameTime, so the game slows down for a moment instead of jumping
    // ahead; a negative step becomes 0.
    dt = std::clamp(dt, 0.0, static_cast<double>(Time::kMaxFrameTime));
    ++time_.frameCount;
    time_.unscaledDeltaTime = static_cast<float>(dt);
    time_.deltaTime = static_cast<float>(dt * time_.timeScale);
    scaledDelta_ = dt * time_.timeScale;
    time_.time += scaledDelta_;  // clocks add in double: 1/60 s steps land on round times
    time_.unscaledTime += dt;
    // The first frame has no history and is taken as it is. Later, a smoothed 0.016 followed by a
    // frame of 0.036 gives 0.016 + 0.2 * 0.020 = 0.020.
    time_.smoothDeltaTime =
        time_.frameCount == 1 ? time_.deltaTime : time_.smoothDeltaTime + kSmoothing * (time_.deltaTime - time_.smoothDeltaTime);
}

void Engine::stepPhysics() {
    // Frame time is saved up and spent in whole steps. With a step of 0.02, a frame of 0.05 runs
    // two steps and leaves 0.01 for the next frame.
    physicsAccumulator_ += scaledDelta_;
    const float frameDelta = time_.deltaTime;
    int steps = 0;
    // The small tolerance lets a step run when rounding has left the sum a hair below the step
    // length.
    while (physicsAccumulator_ + 1e-7 >= time_.fixedDeltaTime && steps < Time::kMaxPhysicsStepsPerFrame) {
        time_.inPhysicsStep = true;
        // During a step deltaTime is the fixed step, so code that reads it inside onPhysicsStep
        // gets the right value; the frame's own value is put back after the loop.
        time_.deltaTime = time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        // The count is taken before the hooks run, so components they add are not visited in this
        // step.
        const std::size_t n = components_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = components_[i];
            if (c && c->firstFrameDone_ && c->enabled_ && !c->destroyed_ && c->owner_->activeInHierarchy_)
                guard(*c, "onPhysicsStep", [c] { c->onPhysicsStep(); });
        }
        if (physics_) {
            physics_->step(time_.fixedDeltaTime);
            physics_->dispatchContacts();
        }
        physicsAccumulator_ -= time_.fixedDeltaTime;
        ++steps;
    }
    // After a frame that used up its steps, at most one step of backlog is kept. Otherwise a slow
    // machine would owe more steps each frame and never catch up; the dropped time is simply not
    // simulated.
    if (steps == Time::kMaxPhysicsStepsPerFrame) physicsAccumulator_ = std::min<double>(physicsAccumulator_, time_.fixedDeltaTime);
    time_.inPhysicsStep = false;
    time_.deltaTime = frameDelta;
}

void Engine::runFirstFrames() {
    const std::size_t n = firstFramePending_.size();
    // Entries that must wait are moved to the front as the loop goes; keep never passes i, so
    // nothing unread is overwritten.
    std::size_t keep = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = firstFramePending_[i];
        // A null is left behind by a component that was destroyed while it waited.
        if (!c || c->destroyed_ || c->firstFrameDone_) {
            if (c) c->pendingFirstFrame_ = false;
            continue;
        }
        // Made in this frame, disabled or inactive: the component stays in the list and is asked
        // again next frame.
        bool ready = c->createdFrame_ < time_.frameCount && c->enabled_ && c->owner_->activeInHierarchy_;
        if (!ready) {
            firstFramePending_[keep++] = c;
            continue;
        }
        c->firstFrameDone_ = true;
        c->pendingFirstFrame_ = false;
        guard(*c, "onFirstFrame", [c] { c->onFirstFrame(); });
    }
    // Entries added by the callbacks above wait for the next frame.
    std::size_t added = firstFramePending_.size() - n;
    // Example: of 3 entries 1 must wait, and the callbacks add 2. Then n is 3 and keep is 1,
    // entries 3 and 4 move to 1 and 2, and the list ends with 3.
    for (std::size_t i = 0; i < added; ++i) firstFramePending_[keep + i] = firstFramePending_[n + i];
    firstFramePending_.resize(keep + added);
}

void Engine::runUpdates() {
    const std::size_t n = components_.size();  // components added during updates start next frame
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        // firstFrameDone_ keeps onUpdate from running before onFirstFrame. The null test is needed
        // because a component may go while the loop is running.
        if (c && c->firstFrameDone_ && c->enabled_ && !c->destroyed_ && c->owner_->activeInHierarchy_)
            guard(*c, "onUpdate", [c] { c->onUpdate(); });
    }
    // The size is read again on each pass, so a service added by another's update still has its
    // turn in this frame.
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->update(*this);
}

void Engine::runLateUpdates() {
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->firstFrameDone_ && c->enabled_ && !c->destroyed_ && c->owner_->activeInHierarchy_)
            guard(*c, "onLateUpdate", [c] { c->onLateUpdate(); });
    }
}

// Destruction

void Engine::flushDestroyed() {
    if (!timedDestroys_.empty()) {
        std::size_t keep = 0;
        for (std::size_t i = 0; i < timedDestroys_.size(); ++i) {
            TimedDestroy td = timedDestroys_[i];
            // The tolerance makes up for rounding in the summed clock, which could otherwise push
            // a destroy to the next frame.
            if (time_.time + 1e-6 >= td.due) {
                // This only puts the object on destroyQueue_, which is emptied further down in the
                // same flush.
                if (GameObject* o = resolve(td.id)) destroy(o);
            } else {
                timedDestroys_[keep++] = td;
            }
        }
        timedDestroys_.resize(keep);
    }
    // Single components go before whole objects: this queue holds plain pointers, and destroying
    // their object first would free what they point to.
    while (!componentDestroyQueue_.empty()) {
        Component* c = componentDestroyQueue_.back();
        componentDestroyQueue_.pop_back();
        destroyComponentNow(*c);
    }
    // onDestroy callbacks may destroy more: keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        ObjectId id = destroyQueue_.back();
        destroyQueue_.pop_back();
        if (GameObject* o = resolve(id)) destroyNow(*o);  // a child may have gone with its parent
    }
    // Closing the gaps waits until here because it shifts entries, which would upset a running
    // update loop. From [a, null, b] it makes [a, b], and b's listIndex_ changes from 2 to 1.
    if (componentsDirty_) {
        std::size_t keep = 0;
        for (Component* c : components_) {
            if (!c) continue;
            c->listIndex_ = static_cast<std::uint32_t>(keep);
            components_[keep++] = c;
        }
        components_.resize(keep);
        componentsDirty_ = false;
    }
}

void Engine::destroyComponentNow(Component& c) {
    GameObject& obj = *c.owner_;
    // onDisable comes before onDestroy, and only if an onEnable is still open.
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        guard(c, "onDisable", [&] { c.onDisable(); });
    }
    if (c.created_) guard(c, "onDestroy", [&] { c.onDestroy(); });
    c.destroyed_ = true;
    // Delayed calls and routines have to be dropped while the component still exists; the erase at
    // the end frees it.
    scheduler_.cancel(c);
    scheduler_.stopAll(c);
    components_[c.listIndex_] = nullptr;
    componentsDirty_ = true;
    // The waiting list is cleared by value, since a component does not know its position there.
    if (c.pendingFirstFrame_) std::replace(firstFramePending_.begin(), firstFramePending_.end(), &c, static_cast<Component*>(nullptr));
    auto& comps = obj.components_;
    comps.erase(std::remove_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == &c; }), comps.end());
}

void Engine::destroyNow(GameObject& obj) {
    // With the mark on the whole tree, a hook that calls destroy on one of these objects queues
    // nothing more.
    forEachIn(obj, [](GameObject& o) { o.destroying_ = true; });
    if (obj.activeInHierarchy_) obj.updateActiveInHierarchy(false);  // onDisable down the tree
    // onDestroy, children first. A callback that destroys at once (a scene unload) nests: it gets its own list.
    std::vector<GameObject*> nested;
    std::vector<GameObject*>& order = destroyDepth_ == 0 ? destroyOrder_ : nested;
    ++destroyDepth_;
    order.clear();
    forEachIn(obj, [&](GameObject& o) { order.push_back(&o); });
    // The list names parents before their children, so walking it backwards gives children first.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject& o = **it;
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            // destroyed_ skips a component whose onDestroy has already run.
            if (c.created_ && !c.destroyed_) guard(c, "onDestroy", [&] { c.onDestroy(); });
            c.destroyed_ = true;
            scheduler_.cancel(c);
            scheduler_.stopAll(c);
        }
        if (physics_) physics_->objectDestroyed(o);
        // Services are told while the object still exists, so they can let go of what they hold
        // for it.
        for (IFrameService* s : services_) s->objectDestroyed(o);
    }
    // Detach the tree, then free children before parents.
    if (Transform* p = obj.transform().parent()) {
        auto& sib = const_cast<std::vector<Transform*>&>(p->children());
        // The parent lives on, so its child list must lose this entry before the object is freed
        // or put aside.
        sib.erase(std::remove(sib.begin(), sib.end(), &obj.transform()), sib.end());
        obj.transform().forgetParent();
    } else {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), &obj), roots_.end());
    }
    // A copy of a template may be kept whole for the next instantiation.
    if (!loader_->keepSpare(obj, order))
        for (auto it = order.rbegin(); it != order.rend(); ++it) releaseObject(**it);
    // Lowered only now, because destroyOrder_ is in use until the last object is released; a
    // nested call before this point must not clear it.
    --destroyDepth_;
}

void Engine::releaseObject(GameObject& obj) { retire(obj).reset(); }

// Takes the object out of the engine's lists without freeing it: the caller becomes its owner, and
// releaseObject uses this to delete it.
std::unique_ptr<GameObject> Engine::retire(GameObject& obj) {
    for (auto& c : obj.components_) {
        // The entry is cleared only if it really is this component's, so an outdated index cannot
        // wipe out another one.
        if (c->listIndex_ < components_.size() && components_[c->listIndex_] == c.get()) components_[c->listIndex_] = nullptr;
        if (c->pendingFirstFrame_)
            std::replace(firstFramePending_.begin(), firstFramePending_.end(), c.get(), static_cast<Component*>(nullptr));
    }
    componentsDirty_ = true;
    Slot& s = slots_[obj.id_.index];
    // From here on ids handed out for this object no longer resolve, and the slot can be given to
    // a new one.
    ++s.generation;
    freeSlots_.push_back(obj.id_.index);
    --liveObjects_;
    return std::move(s.object);
}

// Scenes

void Engine::loadScene(std::string_view name) { requestedScene_.assign(name); }

void Engine::unloadScene() {
    // The roots to go are collected first, because destroyNow changes roots_ while it works.
    std::vector<GameObject*> doomed;
    for (GameObject* r : roots_)
        if (!r->persistent_) doomed.push_back(r);
    for (GameObject* o : doomed) destroyNow(*o);
    destroyQueue_.clear();
    // Services hear of the unload after the objects are gone, and before the next scene is built.
    for (IFrameService* s : services_) s->sceneUnloaded(*this);
}

bool Engine::loadSceneNow(std::string_view name) {
    SceneLoader::PreparedScene prepared;
    if (!loader_->prepareScene(name, prepared)) return false;  // the current scene stays as it was
    unloadScene();
    // Raised before building, since list stamps new objects with it; objects that outlive the load
    // keep their older number.
    ++sceneId_;
    missingLogged_.clear();  // a new scene may lack the same path again: it is told again
    sceneName_ = prepared.name;
    loader_->buildScene(prepared);
    return true;
}

void Engine::loadRequestedScene() {
    if (requestedScene_.empty()) return;
    // The request is taken out and cleared before loading, so a scene asked for by a hook of the
    // new scene is kept for the end of the next frame.
    std::string name = std::move(requestedScene_);
    requestedScene_.clear();
    loadSceneNow(name);
}

}  // namespace gr
