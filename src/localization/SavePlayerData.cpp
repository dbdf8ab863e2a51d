/*
 * Loads the stored language into a record that outlives the component, and writes it back on the
 * first run or on request.
 */
#include "localization/SavePlayerData.h"

#include "data/StoredKeys.h"
#include "data/StoredSettings.h"
#include "localization/PlayerConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformInfo.h"
#include "platform/input/Input.h"

namespace gr {

LaunguageNameListData& SavePlayerData::record() {
    static LaunguageNameListData r;
    return r;
}

void SavePlayerData::onCreate() {
    _instacne = this;
    // Read before onFirstFrame, which may write this same record back.
    record() = PlayerConfig::GetLaunguageNameData();
}

void SavePlayerData::onFirstFrame() {
    // Once the flag is 1, later scenes and runs skip this write.
    if (StoredSettings::GetInt(keys::GameStart) == 0) {
        StoredSettings::SetInt(keys::GameStart, 1);
        SetLaunguaeNameData();
    }
}

void SavePlayerData::onUpdate() {
    // The development reset wipes a player's progress: only with development keys on.
    static const KeyCode x = Input::keyFromName("X");
    if (PlatformInfo::devKeys() && Input::get().keyDown(x)) ResetData();
}

void SavePlayerData::onDestroy() {
    // A newer instance may have taken the pointer; then it is left alone.
    if (_instacne == this) _instacne = nullptr;
}

void SavePlayerData::SetLaunguaeNameData() { PlayerConfig::SetLaunguageNameData(record()); }

void SavePlayerData::ResetData() {
    Log::info("Reset Data");
    StoredSettings::DeleteAll();
    StoredSettings::DeleteAll();
}

void SavePlayerData::btnBack() { gameObject().engine().loadScene("MainMenu"); }

}  // namespace gr
