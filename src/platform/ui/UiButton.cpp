#include "platform/ui/UiButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/PlatformServices.h"

namespace gr {

void UiButton::registerType(TypeRegistry& r) {
    r.add<UiButton>("UiButton")
        .field("target", &UiButton::target_)
        .field("handler", &UiButton::handler_)
        .field("interactable", &UiButton::interactable_)
        .field("pressedColor", &UiButton::pressedColor_);
}

bool UiButton::canBePressed() const {
    // A full-screen ad lies over the game: the presses are its, not the buttons' under it.
    const PlatformServices* s = PlatformServices::current();
    return interactable_ && isActiveAndEnabled() && !(s && s->coversGame());
}

void UiButton::onFirstFrame() {
    // A misspelt handler would make the button silently dead: say so once, at the start.
    const std::string where = "UI: [" + gameObject().path() + "] ";
    if (handler_.empty()) {
        Log::error(where + "button has no handler; a press does nothing");
        return;
    }
    GameObject* t = target_.get();
    if (!t) return;  // the call goes up through the parents; any of them may answer
    const Name name = Name::find(handler_);
    bool found = false;
    for (const auto& c : t->components()) {
        const MethodInfo* m = name.valid() ? c->type().method(name) : nullptr;
        if (m && !m->isRoutine && (m->arg == ArgKind::String || m->arg == ArgKind::None)) found = true;
    }
    if (!found) Log::error(where + "handler '" + handler_ + "' is not a method of '" + t->path() + "' that takes a name");
}

void UiButton::click() {
    if (handler_.empty()) return;
    const Value arg{gameObject().name()};
    if (GameObject* t = target_.get())
        t->sendMessage(handler_, arg, SendMode::Required);
    else
        gameObject().sendMessageUpwards(handler_, arg, SendMode::Required);
}

}  // namespace gr
