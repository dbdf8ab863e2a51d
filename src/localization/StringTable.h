#pragma once
// The string table "ChangeLaunuage_text": rows separated by line feeds, fields
// by commas, no quoting; each row id,key,English,Chinese. Every table holder
// loads it the same way, into its rows and three index-aligned lists.
//
// Rows with an empty key are skipped. Blank lines (a final line feed included)
// are passed over, and a row with a key but fewer than four fields is reported
// with its line number and skipped: one bad row must not take every text of a
// scene with it. Fields are kept exactly as written (no trimming: a table saved
// with carriage-return line ends keeps the CR at the end of its Chinese texts).

#include <string>
#include <string_view>
#include <vector>

#include "localization/LocalizationData.h"

namespace gr {

struct StringTable {
    static constexpr const char* kResource = "ChangeLaunuage_text";

    std::vector<LocalizationData> quests;
    std::vector<std::string> strKey, strConvertEn, strConvertZh;

    // Parses table text; `source` names it in error lines.
    void parse(std::string_view text, std::string_view source);
    // Loads the resource through the engine's resources; false (and an error line) when absent.
    bool load();
    void clear();
};

}  // namespace gr
