#pragma once
// The run scene's table holder.

#include "localization/LocalizationHolder.h"

namespace gr {

using GameplayChangeText = ChangeEvent;

class GameplayLocalization : public LocalizationHolder<GameplayLocalization> {
public:
    static GameplayChangeText& OnGameplaychangetext() { return changeEvent(); }
    // Saved through the live SavePlayerData.
    void saveRecord();
};

}  // namespace gr
