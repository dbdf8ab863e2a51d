// How each holder saves the language record. Both ways write the same JSON
// under "playerdata_key"; without a live SavePlayerData the process-wide
// record is saved directly, so a scene started on its own still keeps the choice.
#include "localization/GameplayLocalization.h"
#include "localization/MainMenuLocalization.h"
#include "localization/PlayerConfig.h"
#include "localization/TruckSelectionLocalization.h"

namespace gr {

namespace {
void saveThroughHolder() {
    if (SavePlayerData::_instacne)
        SavePlayerData::_instacne->SetLaunguaeNameData();
    else
        PlayerConfig::SetLaunguageNameData(SavePlayerData::record());
}
}  // namespace

void MainMenuLocalization::saveRecord() { PlayerConfig::SetLaunguageNameData(SavePlayerData::record()); }
void TruckSelectionLocalization::saveRecord() { saveThroughHolder(); }
void GameplayLocalization::saveRecord() { saveThroughHolder(); }

}  // namespace gr
