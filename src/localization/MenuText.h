#pragma once
// A localized screen text of the main menu.

#include "localization/MainMenuLocalization.h"
#include "localization/LocalizedText.h"
#include "platform/ui/UiText.h"

namespace gr {

class MenuText : public LocalizedText<MenuText, MainMenuLocalization, UiText> {
public:
    static constexpr const char* kSubscribeLog = "In WaitCall Funcation";

    void MenuChangeTextName() { refresh(); }
};

}  // namespace gr
