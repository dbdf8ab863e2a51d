#pragma once
// One touch event of an observer collider or of the dispatcher: any number of
// handlers, called in the order they subscribed (the engine's MulticastEvent,
// with its rules for handlers that subscribe or unsubscribe during a raise).

#include <functional>

#include "platform/core/MulticastEvent.h"

namespace gr {

class ObserverTouch;

// The signature of every touch event: the dispatcher's slot of the finger.
using ObserverColliderTouchEventHandler = std::function<void(ObserverTouch& source)>;
using TouchEvent = MulticastEvent<ObserverTouch&>;

}  // namespace gr
