#pragma once
// A UI button: a press and release on it (touch or mouse) calls the scene's
// handler by name with the button's own object name as the one argument:
//   "handler": "btnClick", "target": "scriptObject"   ->  scriptObject.btnClick("btnPause")
// Without a target the call goes up from the button through its parents.
// The button is the rectangle of its object; its image shows darker while held.
// While a full-screen ad covers the game no button can be pressed.
// Fields: target (object path), handler (method name), interactable, pressedColor.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class TypeRegistry;

class UiButton : public Component {
public:
    static void registerType(TypeRegistry& registry);

    const std::string& handler() const { return handler_; }
    void setHandler(std::string_view h) { handler_.assign(h); }
    GameObject* target() const { return target_.get(); }
    void setTarget(GameObject* t) { target_.set(t); }
    bool interactable() const { return interactable_; }
    void setInteractable(bool i) { interactable_ = i; }
    const Color& pressedColor() const { return pressedColor_; }

    // Calls the handler, as a completed press does.
    void click();
    bool pressed() const { return pressCount_ > 0; }
    void addPress(int delta) { pressCount_ += delta; }
    bool canBePressed() const;

    void onFirstFrame() override;
    void onDisable() override { pressCount_ = 0; }

private:
    ObjectRef target_;
    std::string handler_;
    bool interactable_ = true;
    Color pressedColor_{0.78f, 0.78f, 0.78f, 1.0f};
    int pressCount_ = 0;  // pointers holding it down
};

}  // namespace gr
