/*
 * Enters the localization components in the type registry under string names. Two templates cover
 * the families that share a shape: table holders expose one method, while texts expose three
 * fields, WaitCall and a refresh method whose name differs per class. SavePlayerData and
 * LocalizationManager are added directly.
 */
#include "localization/RegisterLocalization.h"

#include "localization/GameplayLocalization.h"
#include "localization/GameplayText.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizedTextmesh.h"
#include "localization/MainMenuLocalization.h"
#include "localization/MenuText.h"
#include "localization/SavePlayerData.h"
#include "localization/TruckSelectionLocalization.h"
#include "localization/TruckSelectionText.h"
#include "platform/core/TypeRegistry.h"

namespace gr {

namespace {

// H must have a LoadLocalizedText method; a holder without one fails to compile here.
template <class H>
void addHolder(TypeRegistry& registry, const char* name) {
    registry.add<H>(name).method("LoadLocalizedText", &H::LoadLocalizedText);
}

// The fields and WaitCall are inherited from LocalizedText, so only the refresh method, named
// differently in each class, has to be passed in. WaitCall's string equals the one LocalizedText
// gives to invoke() and cancelInvoke(); args is left to code.
template <class T>
void addText(TypeRegistry& registry, const char* name, const char* refresh, void (T::*op)()) {
    registry.add<T>(name)
        .field("key", &T::key)
        .field("getKey", &T::getKey)
        .field("txt_key", &T::txt_key)
        .method("WaitCall", &T::WaitCall)
        .method(refresh, op);
}

}  // namespace

void registerLocalizationComponents(TypeRegistry& registry) {
    registry.add<SavePlayerData>("SavePlayerData")
        .method("SetLaunguaeNameData", &SavePlayerData::SetLaunguaeNameData)
        .method("ResetData", &SavePlayerData::ResetData)
        .method("btnBack", &SavePlayerData::btnBack);
    registry.add<LocalizationManager>("LocalizationManager").method("LoadLocalizedText", &LocalizationManager::LoadLocalizedText);

    addHolder<MainMenuLocalization>(registry, "MainMenuLocalization");
    addHolder<TruckSelectionLocalization>(registry, "TruckSelectionLocalization");
    addHolder<GameplayLocalization>(registry, "GameplayLocalization");

    addText<MenuText>(registry, "MenuText", "MenuChangeTextName", &MenuText::MenuChangeTextName);
    addText<LocalizedTextmesh>(registry, "LocalizedTextmesh", "MainMenuChangeTextName", &LocalizedTextmesh::MainMenuChangeTextName);
    addText<TruckSelectionText>(registry, "TruckSelectionText", "TruckSelectionChangeTextName",
                                &TruckSelectionText::TruckSelectionChangeTextName);
    addText<GameplayText>(registry, "GameplayText", "GamePlayChangeTextName", &GameplayText::GamePlayChangeTextName);
}

}  // namespace gr
