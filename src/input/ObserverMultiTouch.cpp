#include "input/ObserverMultiTouch.h"

#include "input/DragObserver.h"
#include "platform/core/Engine.h"

namespace gr {

ObserverTouch& ObserverMultiTouch::ModifiedTouch() const {
    return Observer->Touches[static_cast<std::size_t>(ModifiedTouchIdx)];
}

void ObserverMultiTouch::callDelegate() {
    if (!TouchDelegate) return;
    // Called through a copy: the callback may end the group (clearing the
    // delegate) or form a new group here and set a new one. A callback that
    // captures no more than two pointers is copied without allocating.
    MultiTouchDelegate call = TouchDelegate;
    if (Observer)
        Observer->gameObject().engine().guard(*Observer, "TouchDelegate", [&] { call(*this); });
    else
        call(*this);
}

void ObserverMultiTouch::BeginMultiTouch(int touchId) {
    ModifiedTouchIdx = touchId;
    Start = true;
    callDelegate();
    Start = false;
}

void ObserverMultiTouch::MultiTouch(int touchId) {
    ModifiedTouchIdx = touchId;
    callDelegate();
}

void ObserverMultiTouch::EndMultiTouch() {
    TouchDelegate = nullptr;
    Running = false;
    for (int i = 0; i < TouchCount; ++i)
        if (ObserverTouch* t = Touches[static_cast<std::size_t>(i)]) t->MultiTouch = false;
}

}  // namespace gr
