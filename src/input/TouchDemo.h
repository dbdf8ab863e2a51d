#pragma once
// The touch demo's listener: lights each touchable button while a finger holds
// it and writes one log line per touch event it hears, from the buttons and
// from the dispatcher's no-collider events ("TOUCHDEMO: btnLeft TouchDown").
// A script or a player can see every touch reach its object.
//
// Scene fields: Buttons (objects carrying an ObserverCollider), HeldColor.

#include <vector>

#include "input/TouchEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class DragObserver;
class ObserverCollider;
class TypeRegistry;

class TouchDemo : public Component {
public:
    static void registerType(TypeRegistry& registry);

    std::vector<ComponentRef<ObserverCollider>> Buttons;
    Color HeldColor{1.0f, 0.85f, 0.2f, 1.0f};

    void onFirstFrame() override;
    void onDestroy() override;

private:
    struct Listening {
        ComponentRef<ObserverCollider> button;
        Color restColor{1.0f};
        TouchEvent::Token down = 0, up = 0, beginMove = 0, endMove = 0;
    };

    void heard(ObserverTouch& touch, const char* event);
    void light(ObserverCollider& button, bool held);

    std::vector<Listening> listening_;
    ComponentRef<DragObserver> observer_;
    TouchEvent::Token ncDown_ = 0, ncUp_ = 0;
};

}  // namespace gr
