/*
 * Turns the language record into one-field JSON text in the settings store and back, falling back
 * to the default name whenever the stored text cannot be used.
 */
#include "localization/PlayerConfig.h"

#include "data/StoredSettings.h"
#include "platform/core/JsonRecord.h"
#include "platform/core/Log.h"

namespace gr {

LaunguageNameListData PlayerConfig::GetLaunguageNameData() {
    std::string stored = StoredSettings::GetString(SAVEPLAYER_DATA_KEY);
    // Nothing chosen yet is a normal state, so unlike the two cases below it logs nothing.
    if (stored.empty()) return LaunguageNameListData(LaunguageNameListData::kDefaultName);
    nlohmann::json record;
    std::string error;
    if (!parseFlatRecord(stored, record, error)) {
        // A damaged record must not stop the game: the authored texts show until the player chooses again.
        Log::error("LOCALIZATION: stored language record is unusable (" + error + "); using the default");
        return LaunguageNameListData(LaunguageNameListData::kDefaultName);
    }
    auto it = record.find("launguageName");
    // The type is checked first because get() to a string throws on, say, a number.
    if (it == record.end() || !it->is_string()) {
        Log::error("LOCALIZATION: stored language record has no \"launguageName\"; using the default");
        return LaunguageNameListData(LaunguageNameListData::kDefaultName);
    }
    return LaunguageNameListData(it->get<std::string>());
}

void PlayerConfig::SetLaunguageNameData(const LaunguageNameListData& data) {
    std::string json = writeFlatRecord(nlohmann::json{{"launguageName", data.launguageName}});
    Log::info("Save Json =" + json);
    StoredSettings::SetString(SAVEPLAYER_DATA_KEY, json);
    StoredSettings::Flush();
}

// Empties the whole settings store, not just this record; the copy in memory stays.
void PlayerConfig::DeleteAllData() { StoredSettings::DeleteAll(); }

}  // namespace gr
