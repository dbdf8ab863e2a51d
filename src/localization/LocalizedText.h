#pragma once
// A localized text: names a text key, looks it up in its scene's table holder
// and writes the English or the Chinese wording into its widget; it re-reads
// whenever the holder announces a language change. The four text components
// differ only in holder, widget kind and the name of their refresh operation,
// so they share this template:
//
//   class GameplayText : public LocalizedText<GameplayText, GameplayLocalization, UiText> { ... };
//
// Code that needs a dynamic text sets `key` (and `txt_key`) and refreshes;
// a text that names values (a price, an amount) also sets `args`, which fill
// the "{name}" placeholders of the table's wording.

#include <algorithm>
#include <string>

#include "localization/SavePlayerData.h"
#include "localization/TextArgs.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectRef.h"

namespace gr {

template <class Self, class Holder, class Widget>
class LocalizedText : public Component {
public:
    // By then the scene's holder has loaded its table on its first frame.
    static constexpr float kStartDelay = 0.2f;

    std::string key;             // the text key (scene or code)
    std::string getKey;          // the key that last matched a table row
    ComponentRef<Widget> txt_key;  // where the text goes; unset: the widget on this object
    TextArgs args;               // values for the placeholders of the table's wording (code)

    // The widget the text is written into.
    Widget* widget() const {
        if (Widget* w = txt_key.get()) return w;
        return gameObject().template getComponent<Widget>();
    }

    // Subscribes to the holder's change event and refreshes at once.
    void WaitCall() {
        if (!isActiveAndEnabled()) return;  // disabled meanwhile: the next enabling starts again
        if constexpr (Self::kSubscribeLog[0] != '\0') Log::info(Self::kSubscribeLog);
        Holder::changeEvent().unsubscribe(this);  // never twice
        Holder::changeEvent().subscribe(this, [this] { refresh(); });
        refresh();
    }

    // Re-reads the text for `key`: every matching row is applied in order, so
    // the last one wins; a key without a row, a holder that has not loaded yet
    // or a language record naming neither language leaves the text as it is.
    void refresh() {
        const Holder* h = Holder::_instance;
        if (!h) return;
        const auto& keys = h->table.strKey;
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) h->reportMissingKey(key, gameObject().path());
        const std::string& language = SavePlayerData::currentLanguage();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (key != keys[i]) continue;
            getKey = key;
            const std::string* text = language == "English"   ? &h->table.strConvertEn[i]
                                      : language == "Chinese" ? &h->table.strConvertZh[i]
                                                              : nullptr;
            if (!text) continue;
            Widget* w = widget();
            if (!w) {
                Log::error("LOCALIZATION: [" + gameObject().path() + "] has no text to write '" + key + "' into");
                return;
            }
            w->setText(args.empty() ? *text : fillPlaceholders(*text, args));
        }
    }

    void onEnable() override { invoke("WaitCall", kStartDelay); }
    void onDisable() override {
        cancelInvoke("WaitCall");
        Holder::changeEvent().unsubscribe(this);
    }
};

}  // namespace gr
