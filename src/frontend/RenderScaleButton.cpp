/*
 * Steps the 3D detail through a ring of choices and shows the present one in two labels. A press
 * first goes to the menu, then the next choice is worked out, applied, stored and shown. The
 * labels are filled from RenderScale and not from a copy kept here.
 */
#include "frontend/RenderScaleButton.h"

#include <cmath>

#include "frontend/MainMenuUI.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UiText.h"

namespace gr {

namespace {
constexpr float kChoices[] = {1.0f, 0.75f, 0.5f};  // after auto; a stored value in between steps to the next lower one
}

void RenderScaleButton::registerType(TypeRegistry& registry) {
    registry.add<RenderScaleButton>("RenderScaleButton")
        .field("menu", &RenderScaleButton::menu)
        .field("labelAuto", &RenderScaleButton::labelAuto)
        .field("labelValue", &RenderScaleButton::labelValue)
        .method("cycleRenderScale", &RenderScaleButton::cycleRenderScale);
}

RenderScaleChoice RenderScaleButton::next(const RenderScaleChoice& c) {
    if (c.automatic) return {false, kChoices[0]};
    // The first entry lower by more than 0.001 wins, so the list must stay in falling order. 1.0
    // gives 0.75 and 0.6 gives 0.5, while 0.5 finds nothing lower and goes back to auto. The
    // margin keeps a value such as 0.7504 from stepping to 0.75 again.
    for (float v : kChoices)
        if (v < c.fixed - 1e-3f) return {false, v};
    return {true, 1.0f};
}

void RenderScaleButton::cycleRenderScale(std::string buttonName) {
    if (MainMenuUI* m = menu.get()) m->btnClick(buttonName);  // the click, and the menu's log line
    const RenderScaleChoice c = next(RenderScale::choice());
    RenderScale::setChoice(c);
    if (Settings* s = gameObject().engine().settings()) RenderScale::writeStored(*s, c);
    Log::info("RENDER: the 3D detail is now " + RenderScale::toText(c));
    show();
}

void RenderScaleButton::show() {
    const RenderScaleChoice& c = RenderScale::choice();
    if (GameObject* a = labelAuto.get()) a->setActive(c.automatic);
    if (UiText* v = labelValue.get()) {
        v->gameObject().setActive(!c.automatic);
        // Rounded to the nearest whole number, as the cast alone would cut 74.99 to 74.
        v->setText(std::to_string(static_cast<int>(std::lround(c.fixed * 100.0f))) + "%");
    }
}

}  // namespace gr
