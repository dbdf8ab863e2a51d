/*
 * Passes a press on to the menu by starting GoStoryScene there under its registered name, so the
 * routine is the menu's and works on the menu's fields; with no menu set, the press is only
 * logged.
 */
#include "frontend/StoryButton.h"

#include "frontend/MainMenuUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace gr {

void StoryButton::registerType(TypeRegistry& registry) {
    registry.add<StoryButton>("StoryButton").field("menu", &StoryButton::menu).method("OpenStory", &StoryButton::OpenStory);
}

void StoryButton::OpenStory(std::string buttonName) {
    MainMenuUI* m = menu.get();
    if (!m) {
        Log::error("MAINMENU: [" + gameObject().path() + "] has no menu to open the story from");
        return;
    }
    m->startRoutine("GoStoryScene");
}

}  // namespace gr
