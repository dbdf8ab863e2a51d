/*
 * Registers the UI component types, a script lookup that finds buttons by name, and a report
 * section built from the active canvases each time it is asked for.
 */
#include "platform/ui/RegisterUi.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReportSections.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/ScriptTargets.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"

namespace gr {

void registerUiComponents(TypeRegistry& r) {
    UiCanvas::registerType(r);
    UiRect::registerType(r);
    UiImage::registerType(r);
    UiText::registerType(r);
    UiButton::registerType(r);

    ScriptTargets::add("ui", [](std::string_view name) { return UiSystem::findButton(name); });

    // What the screen UI shows: the buttons that can be pressed and every shown text, by object path.
    ReportSections::add("ui", [](Engine&, nlohmann::json& report) {
        nlohmann::json buttons = nlohmann::json::array();
        nlohmann::json texts = nlohmann::json::object();
        for (UiCanvas* c : UiSystem::canvases()) {
            if (!c->isActiveAndEnabled()) continue;
            UiSystem::layout(*c);
            for (const UiNode& n : c->nodes()) {
                // Listed by object name, the same key the script lookup takes; buttons sharing a
                // name each appear.
                if (n.button && n.button->canBePressed()) buttons.push_back(n.object->name());
                // Keyed by path, so a later text with the same path replaces the earlier one.
                if (n.text) texts[n.object->path()] = n.text->text();
            }
        }
        // Written even with no active canvas, as an empty list and an empty object.
        report["ui"] = {{"buttons", buttons}, {"texts", texts}};
    });
}

}  // namespace gr
