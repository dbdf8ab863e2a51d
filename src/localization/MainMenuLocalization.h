#pragma once
// The main menu's table holder; its language buttons switch the language here.

#include "localization/LocalizationHolder.h"

namespace gr {

using MenuChangeText = ChangeEvent;

class MainMenuLocalization : public LocalizationHolder<MainMenuLocalization> {
public:
    static MenuChangeText& OnMenuchangetext() { return changeEvent(); }
    // Saved straight through the record's reader and writer.
    void saveRecord();
};

}  // namespace gr
