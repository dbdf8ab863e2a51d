#pragma once
// One event of an ad or service object, with any number of handlers. A
// handler may be bound to a component: once that component's object is gone
// (a scene unloaded it), the handler is dropped instead of called, so a
// handler attached on every visit to a scene never calls into a dead one.
//
//   ad->onAdLoaded.add([] { Log::info("loaded"); });
//   video.onAdRewarded.add(this, [this](const AdReward& r) { ... });

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectId.h"

namespace gr {

using AdHandlerId = std::uint32_t;  // 0 is none

template <class... Args>
class AdSignal {
public:
    using Handler = std::function<void(const Args&...)>;

    AdHandlerId add(Handler handler) { return addBound(ObjectId{}, std::move(handler)); }
    // Dropped once the component's object has been destroyed.
    AdHandlerId add(const Component* owner, Handler handler) {
        return addBound(owner ? owner->gameObject().id() : ObjectId{}, std::move(handler));
    }
    void remove(AdHandlerId id) {
        for (std::size_t i = 0; i < handlers_.size(); ++i)
            if (handlers_[i].id == id) {
                handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    void clear() { handlers_.clear(); }
    std::size_t size() const { return handlers_.size(); }

    // Every live handler in the order attached. A handler that throws is
    // logged; the others still run. Handlers attached meanwhile wait for the
    // next event; handlers removed meanwhile are not called.
    void emit(const Args&... args) {
        dropDeadOwners();
        const std::vector<Entry> snapshot = handlers_;  // handlers may add or remove handlers
        for (const Entry& e : snapshot) {
            if (!contains(e.id)) continue;
            try {
                e.fn(args...);
            } catch (const std::exception& ex) {
                Log::error(std::string("ADS: an event handler failed: ") + ex.what());
            } catch (...) {
                Log::error("ADS: an event handler failed");
            }
        }
    }

private:
    struct Entry {
        AdHandlerId id;
        ObjectId owner;
        Handler fn;
    };
    AdHandlerId addBound(ObjectId owner, Handler handler) {
        handlers_.push_back({nextId_, owner, std::move(handler)});
        return nextId_++;
    }
    bool contains(AdHandlerId id) const {
        for (const Entry& e : handlers_)
            if (e.id == id) return true;
        return false;
    }
    void dropDeadOwners() {
        for (std::size_t i = handlers_.size(); i-- > 0;)
            if (handlers_[i].owner && !ownerAlive(handlers_[i].owner))
                handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    static bool ownerAlive(ObjectId id) {
        Engine* e = Engine::currentOrNull();
        GameObject* o = e ? e->resolve(id) : nullptr;
        return o && !o->isDestroying();
    }

    std::vector<Entry> handlers_;
    AdHandlerId nextId_ = 1;
};

}  // namespace gr
