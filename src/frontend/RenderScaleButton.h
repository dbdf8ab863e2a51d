#pragma once
// The settings popup's 3D detail button: each press steps the stored choice
// "render.scale" through auto, 100 %, 75 % and 50 % and applies it at once.
// Its two labels show the choice: the localized "AUTO", or the percentage.
// The press goes through the menu's handler too, which plays the click.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/render/RenderScale.h"

namespace gr {

class MainMenuUI;
class TypeRegistry;
class UiText;

class RenderScaleButton : public Component {
public:
    static void registerType(TypeRegistry& registry);

    ComponentRef<MainMenuUI> menu;  // scene: the menu whose handler plays the click
    ObjectRef labelAuto;            // scene: shown while the choice is auto (a localized text)
    ComponentRef<UiText> labelValue;  // scene: the percentage otherwise

    // The choice after `c` in the button's order.
    static RenderScaleChoice next(const RenderScaleChoice& c);

    void onFirstFrame() override { show(); }
    void cycleRenderScale(std::string buttonName);

private:
    void show();
};

}  // namespace gr
