#pragma once
// Reading and saving the language record.

#include "localization/LaunguageNameListData.h"

namespace gr {

class PlayerConfig {
public:
    static constexpr const char* SAVEPLAYER_DATA_KEY = "playerdata_key";

    // The stored record; the default one when nothing (or an empty string, or
    // text that is not a record with "launguageName") is stored.
    static LaunguageNameListData GetLaunguageNameData();
    // Stores the record as compact JSON and flushes the store at once.
    static void SetLaunguageNameData(const LaunguageNameListData& data);
    static void DeleteAllData();
};

}  // namespace gr
