#pragma once
// How the main menu opens the story: the menu's "STORY" button calls
// OpenStory, which starts the menu's story routine (the story then plays in
// full, seen before or not). The menu's own button handler knows no story button.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class MainMenuUI;
class TypeRegistry;

class StoryButton : public Component {
public:
    static void registerType(TypeRegistry& registry);

    ComponentRef<MainMenuUI> menu;  // scene: the menu whose routine opens the story

    void OpenStory(std::string buttonName);
};

}  // namespace gr
