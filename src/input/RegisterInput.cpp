/*
 * Makes the touch components known to the type registry and adds two hooks: a script target that
 * turns an object's name into a screen position, and a report section listing the held fingers.
 * Both look up the dispatcher each time they run, so they hold no pointer that could outlive it.
 */
#include "input/RegisterInput.h"

#include <nlohmann/json.hpp>

#include "input/DragObserver.h"
#include "input/ObserverCollider.h"
#include "input/TouchDemo.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReportSections.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/ScriptTargets.h"

namespace gr {

void registerInputComponents(TypeRegistry& r) {
    DragObserver::registerType(r);
    ObserverCollider::registerType(r);
    TouchDemo::registerType(r);

    // tap/press/release NAME reach touchable objects where the dispatcher's camera shows them.
    ScriptTargets::add("touch", [](std::string_view name) -> std::optional<glm::vec2> {
        const DragObserver* d = DragObserver::InstanceOrNull();
        // Without a dispatcher the name resolves to no position.
        return d ? d->screenPositionOf(name) : std::nullopt;
    });

    // The fingers down now: slot, finger, state, and the touchable object each landed on.
    ReportSections::add("touches", [](Engine&, nlohmann::json& report) {
        // Written even without a dispatcher, then as an empty array.
        nlohmann::json touches = nlohmann::json::array();
        if (const DragObserver* d = DragObserver::InstanceOrNull())
            for (const ObserverTouch& t : d->Touches) {
                // A lifted finger's slot keeps its old ids and collider until reuse, so only
                // Running tells whether they are current.
                if (!t.Running) continue;
                touches.push_back({{"TouchId", t.TouchId},
                                   {"FingerId", t.FingerId},
                                   {"CurrentState", enumName(t.CurrentState)},
                                   {"TouchCollider", t.TouchCollider ? nlohmann::json(t.TouchCollider->gameObject().name())
                                                                     : nlohmann::json(nullptr)}});
            }
        report["touches"] = std::move(touches);
    });
}

}  // namespace gr
