#pragma once
// The completion call of a tween: a method by name, on one component or on
// every component of an object that answers it (like an object message).
//
//   TweenCall::on(*this, "done")            // this component's "done"
//   TweenCall::on(*picture, "done")         // every "done" on that object
//
// A method no component there answers is reported when the call is made,
// naming the object and the method, and the call is left empty. A target that
// is gone (or inactive) by the time the tween ends hears nothing.

#include <string_view>

#include "platform/core/Name.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class Component;
class GameObject;

class TweenCall {
public:
    TweenCall() = default;
    static TweenCall on(Component& target, std::string_view method);
    static TweenCall on(GameObject& target, std::string_view method);

    bool empty() const { return !method_.valid(); }
    void call() const;

    friend bool operator==(const TweenCall& a, const TweenCall& b) {
        return a.target_ == b.target_ && a.component_ == b.component_ && a.method_ == b.method_;
    }

private:
    ObjectRef target_;                     // keeps the call safe once the object is gone
    const Component* component_ = nullptr;  // nullptr: every component of the object
    Name method_;
};

}  // namespace gr
