#pragma once
// A localized screen text of the truck selection.

#include "localization/TruckSelectionLocalization.h"
#include "localization/LocalizedText.h"
#include "platform/ui/UiText.h"

namespace gr {

class TruckSelectionText : public LocalizedText<TruckSelectionText, TruckSelectionLocalization, UiText> {
public:
    static constexpr const char* kSubscribeLog = "In WaitCall Funcation";

    void TruckSelectionChangeTextName() { refresh(); }
};

}  // namespace gr
