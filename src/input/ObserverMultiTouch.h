#pragma once
// A multi-touch group: touch slots bound together by client code
// (DragObserver::CreateMultiTouch), with one callback for every change of any
// member (touch-down with Start set, every move, touch-up). Nothing ends a
// group when its members lift; client code ends it (EndMultiTouch). The
// dispatcher makes eight groups once and reuses them.

#include <any>
#include <array>
#include <functional>

#include "input/ObserverTouch.h"

namespace gr {

class DragObserver;
class ObserverMultiTouch;

using MultiTouchDelegate = std::function<void(ObserverMultiTouch& group)>;

class ObserverMultiTouch {
public:
    bool Running = false;
    bool Start = false;           // true only during the callback that reports a member's touch-down
    int ModifiedTouchIdx = -1;    // TouchId of the member whose change the current callback reports
    int TouchCount = 0;
    int MultiTouchId = 0;         // the group's own index
    std::array<ObserverTouch*, kObserverTouchSlots> Touches{};  // members, in the order the group was formed
    std::any UserData;
    MultiTouchDelegate TouchDelegate;  // set by client code after forming the group
    DragObserver* Observer = nullptr;

    // The dispatcher's slot of the member whose change is being reported.
    ObserverTouch& ModifiedTouch() const;

    void CreateMultiTouch() { Running = true; }
    void BeginMultiTouch(int touchId);
    void MultiTouch(int touchId);
    // Clears the callback and the members' membership; they keep their MultiTouchId.
    void EndMultiTouch();

private:
    void callDelegate();
};

}  // namespace gr
