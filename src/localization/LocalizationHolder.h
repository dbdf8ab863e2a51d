#pragma once
// The table holder every scene with texts places once: it loads the string
// table on its first frame and announces language changes to the text
// components of its scene. The per-scene holders differ only in their event
// and in how they save the language record, so they share this template:
//
//   class GameplayLocalization : public LocalizationHolder<GameplayLocalization> { ... };
//
// `Self` gives the event name (a static accessor) and `saveRecord()`.

#include <string>
#include <unordered_set>

#include "localization/ChangeEvent.h"
#include "localization/SavePlayerData.h"
#include "localization/StringTable.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace gr {

template <class Self>
class LocalizationHolder : public Component {
public:
    // The live holder of this kind; the text components read its table.
    static inline Self* _instance = nullptr;

    // Raised after a language change; subscribers run in subscription order.
    static ChangeEvent& changeEvent() {
        static ChangeEvent e;
        return e;
    }

    StringTable table;  // quests, strKey, strConvertEn, strConvertZh

    // The live holder's text for `key` in the chosen language (the last matching
    // row, as the text components apply them); `fallback` when there is no
    // holder, no row or no language chosen yet.
    static std::string textOr(const std::string& key, const std::string& fallback) {
        const Self* h = _instance;
        const std::string& language = SavePlayerData::currentLanguage();
        if (!h || (language != "English" && language != "Chinese")) return fallback;
        const StringTable& t = h->table;
        const std::string* found = nullptr;
        for (std::size_t i = 0; i < t.strKey.size(); ++i)
            if (t.strKey[i] == key) found = language == "English" ? &t.strConvertEn[i] : &t.strConvertZh[i];
        return found ? *found : fallback;
    }

    // Switches the language: the record changes in memory, is saved (and
    // flushed) at once, and every subscribed text re-reads its text.
    void LoadLocalizedText(std::string str) {
        SavePlayerData::record().launguageName = std::move(str);
        static_cast<Self*>(this)->saveRecord();
        changeEvent().raise();
    }

    void onEnable() override { _instance = static_cast<Self*>(this); }
    void onFirstFrame() override { table.load(); }
    void onDestroy() override {
        if (_instance == this) _instance = nullptr;
    }

    // Logs, once per key while this holder lives, a key its texts ask for that
    // the table lacks: such a text keeps its authored wording in every language.
    void reportMissingKey(const std::string& key, const std::string& askedBy) const {
        if (key.empty() || table.strKey.empty() || !missingKeys_.insert(key).second) return;
        Log::error("LOCALIZATION: [" + std::string(StringTable::kResource) + "] has no row for key '" + key +
                   "' (asked for by " + askedBy + ")");
    }

private:
    mutable std::unordered_set<std::string> missingKeys_;
};

}  // namespace gr
