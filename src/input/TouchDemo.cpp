/*
 * Subscribes to touch events in the first frame, logs those it hears and switches a button's tint
 * between held and rest colour. The tokens are stored beside references to the event owners, and
 * onDestroy uses both to unsubscribe.
 */
#include "input/TouchDemo.h"

#include <string>

#include "input/DragObserver.h"
#include "input/ObserverCollider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Tintable.h"
#include "platform/core/TypeRegistry.h"

namespace gr {

void TouchDemo::registerType(TypeRegistry& r) {
    r.add<TouchDemo>("TouchDemo").field("Buttons", &TouchDemo::Buttons).field("HeldColor", &TouchDemo::HeldColor);
}

void TouchDemo::heard(ObserverTouch& touch, const char* event) {
    // A group member told to keep quiet goes down through the no-collider event with its collider
    // still set, so it is logged under that object's name.
    const std::string target = touch.TouchCollider ? touch.TouchCollider->gameObject().name() : std::string("no collider");
    Log::info("TOUCHDEMO: " + target + " " + event + " (slot " + std::to_string(touch.TouchId) + ")");
}

// The rest colour is kept per button, hence the search; a button without a Tintable is only
// logged.
void TouchDemo::light(ObserverCollider& button, bool held) {
    Tintable* tint = button.gameObject().getComponent<Tintable>();
    if (!tint) return;
    for (const Listening& l : listening_)
        if (l.button.get() == &button) tint->setTintColor(held ? HeldColor : l.restColor);
}

void TouchDemo::onFirstFrame() {
    for (const ComponentRef<ObserverCollider>& ref : Buttons) {
        ObserverCollider* b = ref.get();
        if (!b) continue;
        Listening l;
        l.button = b;
        // Read before subscribing, so no touch heard here can have changed the tint yet.
        if (Tintable* tint = b->gameObject().getComponent<Tintable>()) l.restColor = tint->tintColor();
        l.down = b->TouchDown.subscribe([this](ObserverTouch& t) {
            heard(t, "TouchDown");
            light(*t.TouchCollider, true);
        });
        l.up = b->TouchUp.subscribe([this](ObserverTouch& t) {
            heard(t, "TouchUp");
            light(*t.TouchCollider, false);
        });
        // Moving is left out because it repeats for the whole drag; one drag logs four lines:
        // TouchDown, BeginMove, EndMove, TouchUp.
        l.beginMove = b->BeginMove.subscribe([this](ObserverTouch& t) { heard(t, "BeginMove"); });
        l.endMove = b->EndMove.subscribe([this](ObserverTouch& t) { heard(t, "EndMove"); });
        listening_.push_back(l);
    }
    if (DragObserver* d = DragObserver::Instance()) {
        observer_ = d;
        ncDown_ = d->NCTouchDown.subscribe([this](ObserverTouch& t) { heard(t, "TouchDown"); });
        ncUp_ = d->NCTouchUp.subscribe([this](ObserverTouch& t) { heard(t, "TouchUp"); });
    }
}

void TouchDemo::onDestroy() {
    // The handlers point at this component: nothing may call them once it is gone.
    for (Listening& l : listening_)
        if (ObserverCollider* b = l.button.get()) {
            b->TouchDown.unsubscribe(l.down);
            b->TouchUp.unsubscribe(l.up);
            b->BeginMove.unsubscribe(l.beginMove);
            b->EndMove.unsubscribe(l.endMove);
        }
    listening_.clear();
    // Empty when the first frame found no dispatcher, so the unset tokens go unused.
    if (DragObserver* d = observer_.get()) {
        d->NCTouchDown.unsubscribe(ncDown_);
        d->NCTouchUp.unsubscribe(ncUp_);
    }
}

}  // namespace gr
