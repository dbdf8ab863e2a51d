#pragma once
// A localized screen text of the run (HUD, pause menu, shop, game over).

#include "localization/GameplayLocalization.h"
#include "localization/LocalizedText.h"
#include "platform/ui/UiText.h"

namespace gr {

class GameplayText : public LocalizedText<GameplayText, GameplayLocalization, UiText> {
public:
    static constexpr const char* kSubscribeLog = "In WaitCall Funcation";

    void GamePlayChangeTextName() { refresh(); }
};

}  // namespace gr
