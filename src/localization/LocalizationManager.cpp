/*
 * Keeps a single manager alive across scene loads, destroys later duplicates, and passes a
 * language change to the shared record, then the store, then the listeners.
 */
#include "localization/LocalizationManager.h"

#include "localization/PlayerConfig.h"
#include "localization/SavePlayerData.h"
#include "platform/core/Engine.h"

namespace gr {

ChangeEvent& LocalizationManager::Onchangetextformenu() {
    static ChangeEvent e;
    return e;
}

void LocalizationManager::onEnable() {
    if (!instance) {
        instance = this;
        gameObject().engine().dontDestroyOnLoad(&gameObject());
    } else if (instance != this) {
        gameObject().engine().destroy(&gameObject());
    }
}

void LocalizationManager::onFirstFrame() { table.load(); }

void LocalizationManager::onDestroy() {
    // A duplicate being destroyed must leave the survivor's pointer alone.
    if (instance == this) instance = nullptr;
}

void LocalizationManager::LoadLocalizedText(std::string str) {
    SavePlayerData::record().launguageName = std::move(str);
    PlayerConfig::SetLaunguageNameData(SavePlayerData::record());
    // Raised last, so listeners read the new language.
    Onchangetextformenu().raise();
}

}  // namespace gr
