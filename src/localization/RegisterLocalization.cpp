#include "localization/RegisterLocalization.h"

#include "localization/LocalizationManager.h"
#include "localization/SavePlayerData.h"
#include "platform/core/TypeRegistry.h"

namespace gr {

void registerLocalizationComponents(TypeRegistry& registry) {
    registry.add<SavePlayerData>("SavePlayerData")
        .method("SetLaunguaeNameData", &SavePlayerData::SetLaunguaeNameData)
        .method("ResetData", &SavePlayerData::ResetData)
        .method("btnBack", &SavePlayerData::btnBack);
    registry.add<LocalizationManager>("LocalizationManager").method("LoadLocalizedText", &LocalizationManager::LoadLocalizedText);
}

}  // namespace gr
